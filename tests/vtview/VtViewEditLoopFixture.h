#pragma once
// What the tests of the modder's edit loop in the viewer share: the exported
// test pack, pictures written as editors write them, and the window fixture
// that opens sources and reads what the grid shows.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <memory>
#include <set>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "SpriteReload.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"
#include "VT_SpriteDiff.h"
#include "VtViewTestSupport.h"
#include "VtViewWindow.h"
#include "VtViewWindowFixture.h"

namespace vtview::fixtures {

using sprite_fixtures::IconColor;
using sprite_fixtures::IconHeight;
using sprite_fixtures::IconWidth;
using sprite_fixtures::PackIconNumber;
using vt::fixtures::ScratchFolder;

inline constexpr uint32_t Green = 0xFF00FF00;

// The test game's units pack, exported as `vtres export` writes it.
inline std::filesystem::path ExportUnits(const ScratchFolder& aDir) {
  WriteTestGame(aDir / "game");
  vt::TVTSpritePack pack(vt::rxUnits);
  pack.LoadFromRXXFile(aDir / "game" / "data" / "Sprites" / "Units.rxx", 1);
  vt::ExportExchangeFolder(pack, aDir / "units", pack.RXData().Count);
  return aDir / "units";
}

// A picture of sprite aNumber's size in one colour, as PNG bytes.
inline std::vector<uint8_t> SolidPicture(const ScratchFolder& aDir, int32_t aNumber, uint32_t aColor) {
  const int32_t icon = PackIconNumber(vt::rxUnits, aNumber);
  const auto w = uint16_t(IconWidth(icon)), h = uint16_t(IconHeight(icon));
  vt::WritePngFile(w, h, std::vector<uint32_t>(size_t(w) * h, aColor), (aDir / "solid.png").string());
  std::ifstream in(aDir / "solid.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteInPlace(const std::filesystem::path& aFile, const std::vector<uint8_t>& aBytes) {
  std::ofstream out(aFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(aBytes.data()), std::streamsize(aBytes.size()));
}

// As most editors save: a new file renamed over the old one.
inline void WriteByRename(const std::filesystem::path& aFile, const std::vector<uint8_t>& aBytes) {
  const std::filesystem::path temporary = aFile.string() + ".part";
  WriteInPlace(temporary, aBytes);
  std::filesystem::rename(temporary, aFile);
}

// The test game's units pack as an archive in a folder of its own.
inline std::filesystem::path CopyUnitsArchive(const ScratchFolder& aDir) {
  WriteTestGame(aDir / "game");
  std::filesystem::create_directories(aDir / "packs");
  std::filesystem::copy_file(aDir / "game" / "data" / "Sprites" / "Units.rxx", aDir / "packs" / "Units.rxx");
  return aDir / "packs" / "Units.rxx";
}

// Root reads every folder whatever its rights. This takes that power from
// the test's thread, which is the window's, so that a folder without rights
// cannot be read there either, and gives it back at the end.
class WithoutRootsReadingPower {
public:
  WithoutRootsReadingPower() {
    if (geteuid() != 0) {
      fTaken = true;
      return;
    }
    if (syscall(SYS_capget, &fHeader, fSaved) != 0) return;
    __user_cap_data_struct reduced[2] = {fSaved[0], fSaved[1]};
    reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
    fTaken = fGiveBack = syscall(SYS_capset, &fHeader, reduced) == 0;
  }
  ~WithoutRootsReadingPower() {
    if (fGiveBack) syscall(SYS_capset, &fHeader, fSaved);
  }
  WithoutRootsReadingPower(const WithoutRootsReadingPower&) = delete;
  WithoutRootsReadingPower& operator=(const WithoutRootsReadingPower&) = delete;
  bool Taken() const { return fTaken; }

private:
  __user_cap_header_struct fHeader{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct fSaved[2]{};
  bool fTaken = false;
  bool fGiveBack = false;
};

class VtViewEditLoop : public WindowFixture {
protected:
  bool OpenFolder(const std::filesystem::path& aFolder) {
    return Open([&] { Window->OpenFolder(QString::fromStdString(aFolder.string())); });
  }
  bool OpenSource(const std::filesystem::path& aPath, bool aFolder) {
    if (aFolder) return OpenFolder(aPath);
    return Open([&] { Window->OpenArchive(QString::fromStdString(aPath.string())); });
  }

  // Waits until the status bar names aPath.
  ::testing::AssertionResult StatusSoonNames(const std::filesystem::path& aPath) {
    const QString name = QString::fromStdString(aPath.string());
    if (QTest::qWaitFor([&] { return Window->StatusText().contains(name); }, 5000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the status bar says: " << Window->StatusText().toStdString();
  }

  // The colour at the disc of grid cell aNumber, drawn aWidth x aHeight.
  static ::testing::AssertionResult CellShows(const QImage& aImage, int32_t aNumber, uint32_t aColor) {
    const int32_t icon = PackIconNumber(vt::rxUnits, aNumber);
    const auto [x, y] = DiscPoint(TGridLayout(aImage.width(), 1).Picture(aNumber, IconWidth(icon), IconHeight(icon)));
    return ColorNear(aImage, x, y, ToColor(aColor));
  }
};

}  // namespace vtview::fixtures
