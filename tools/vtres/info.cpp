#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "BrelUtils.h"
#include "VT_CommonClasses.h"
#include "VT_Errors.h"
#include "VT_ResSprites.h"
#include "vtres.h"

namespace vtres {

namespace {

struct SpriteInfo {
  int32_t id = 0;
  int flag = 0;
  uint32_t width = 0, height = 0;
  int32_t pivotX = 0, pivotY = 0;
  bool hasMask = false;
  uint32_t rgbaChecksum = 0, maskChecksum = 0;
};

template <typename T>
uint32_t ChecksumOf(const std::vector<T>& aArray) {
  return vt::StreamChecksum(reinterpret_cast<const uint8_t*>(aArray.data()), aArray.size() * sizeof(T));
}

std::vector<SpriteInfo> ReadRXX(const std::string& aPath) {
  vt::TVTSpritePack pack(vt::rxCustom);
  pack.LoadFromRXXFile(aPath, 1);
  const vt::TRXData& d = pack.RXData();
  std::vector<SpriteInfo> sprites;
  for (int32_t i = 1; i <= d.Count; ++i)
    sprites.push_back({i, d.Flag[i], d.Size[i].X, d.Size[i].Y, d.Pivot[i].X, d.Pivot[i].Y, bool(d.HasMask[i]),
                       ChecksumOf(d.RGBA[i]), ChecksumOf(d.Mask[i])});
  return sprites;
}

// The raw records of an uncompressed RX archive: palette indices, no mask.
// Every field must be there in full.
std::vector<SpriteInfo> ReadRX(const std::string& aPath) {
  vt::TVTMemoryStream stream;
  stream.LoadFromFile(aPath);
  auto need = [&](uint64_t aBytes, const std::string& aWhat) {
    if (stream.Remaining() < aBytes) throw vt::EVTStreamError("'" + aPath + "' ends inside " + aWhat);
  };
  int32_t count = 0;
  need(4, "the sprite count");
  stream.Read(count);
  if (count < 0) throw vt::EVTStreamError("'" + aPath + "': negative sprite count " + std::to_string(count));
  need(uint64_t(count), "the sprite flags");
  std::vector<uint8_t> flags(size_t(count) + 1, 0);
  stream.ReadBuffer(flags.data() + 1, size_t(count));
  const uint32_t empty = vt::StreamChecksum(nullptr, 0);
  std::vector<SpriteInfo> sprites;
  for (int32_t i = 1; i <= count; ++i) {
    SpriteInfo s{i, flags[i], 0, 0, 0, 0, false, empty, empty};
    if (flags[i] == 1) {
      const std::string what = "sprite " + std::to_string(i);
      need(12, what);
      uint16_t w = 0, h = 0;
      stream.Read(w);
      stream.Read(h);
      stream.Read(s.pivotX);
      stream.Read(s.pivotY);
      s.width = w;
      s.height = h;
      const uint64_t pixels = uint64_t(w) * h;
      need(pixels, what);  // checked before anything is allocated
      s.rgbaChecksum = vt::StreamChecksum(stream.Memory() + stream.Position(), size_t(pixels));
      stream.Seek(int64_t(pixels));
    }
    sprites.push_back(s);
  }
  return sprites;
}

std::string Lower(std::string aText) {
  for (char& c : aText) c = char(std::tolower(static_cast<unsigned char>(c)));
  return aText;
}

std::string AsJson(const std::vector<SpriteInfo>& aSprites) {
  std::ostringstream out;
  out << "{\"count\": " << aSprites.size() << ", \"sprites\": [";
  for (size_t k = 0; k < aSprites.size(); ++k) {
    const SpriteInfo& s = aSprites[k];
    out << (k ? ", " : "") << "{\"id\": " << s.id << ", \"flag\": " << s.flag << ", \"width\": " << s.width
        << ", \"height\": " << s.height << ", \"pivotX\": " << s.pivotX << ", \"pivotY\": " << s.pivotY
        << ", \"hasMask\": " << (s.hasMask ? "true" : "false") << ", \"rgbaChecksum\": " << s.rgbaChecksum
        << ", \"maskChecksum\": " << s.maskChecksum << "}";
  }
  out << "]}\n";
  return out.str();
}

std::string AsTable(const std::string& aPath, const std::vector<SpriteInfo>& aSprites) {
  std::ostringstream out;
  out << aPath << ": " << aSprites.size() << (aSprites.size() == 1 ? " sprite\n" : " sprites\n");
  if (aSprites.empty()) return out.str();
  char line[128];
  std::snprintf(line, sizeof line, "%7s %4s %6s %6s %7s %7s %4s %12s %12s\n", "id", "flag", "width", "height", "pivotX",
                "pivotY", "mask", "rgbaChecksum", "maskChecksum");
  out << line;
  for (const SpriteInfo& s : aSprites) {
    std::snprintf(line, sizeof line, "%7d %4d %6u %6u %7d %7d %4s %12u %12u\n", s.id, s.flag, s.width, s.height,
                  s.pivotX, s.pivotY, s.hasMask ? "yes" : "no", s.rgbaChecksum, s.maskChecksum);
    out << line;
  }
  return out.str();
}

}  // namespace

int RunInfo(const Args& aArgs) {
  const Command& command = CommandNamed("info");
  bool json = false;
  std::vector<std::string> paths;
  for (const std::string& a : aArgs) {
    if (a == "--json") json = true;
    else if (a.size() > 1 && a[0] == '-') return UsageError(command, "unknown option '" + a + "'");
    else paths.push_back(a);
  }
  if (paths.size() != 1) return UsageError(command, "info needs exactly one ARCHIVE");
  const std::string& path = paths[0];
  const std::string extension = Lower(std::filesystem::path(path).extension().string());
  if (extension != ".rxx" && extension != ".rx")
    return UsageError(command, "cannot tell the kind of '" + path + "': the name must end in .rxx or .rx");
  std::error_code ec;
  // Found without regard to case, as the engine finds its data files.
  const std::string found = vt::ResolvePathNoCase({}, path).string();
  // The engine skips a missing archive silently; here the user asked for it.
  if (!std::filesystem::is_regular_file(found, ec)) {
    ReportError("cannot read '" + path + "': " + (std::filesystem::exists(found, ec) ? "not a file" : "no such file"));
    return ExitDataError;
  }
  // Everything is read before anything is printed: a damaged archive prints nothing.
  const std::vector<SpriteInfo> sprites = extension == ".rxx" ? ReadRXX(found) : ReadRX(found);
  std::cout << (json ? AsJson(sprites) : AsTable(path, sprites));
  return ExitOk;
}

}  // namespace vtres
