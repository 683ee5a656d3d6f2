/*
 * Opens a program's INI settings after checking what kind of file stands at their path, and falls
 * back to a temporary file when it cannot be used. The warning repeats the same check, so it can
 * be given separately from opening.
 */
#include "Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

namespace vt {

namespace {

class Settings {
  Q_DECLARE_TR_FUNCTIONS(Settings)
};

QString UserSettingsFile(const QString& aProgram) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/stockwise/" + aProgram + ".conf";
}

// QSettings opens the file, and its lock while it writes, without looking
// at what they are.
bool CanBeOpened(const QString& aFile) {
  // status follows links, so a link to a regular file passes, while a link loop yields an error
  // type and is refused. A missing file is accepted, since QSettings creates it when it writes.
  for (const QString& name : {aFile, aFile + ".lock"}) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(QFile::encodeName(name).toStdString(), ec).type();
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<QSettings> OpenProgramSettings(const QString& aProgram) {
  QString file = UserSettingsFile(aProgram);
  if (!CanBeOpened(file)) {
    // Static, so later calls in this run find the same folder and the settings written there.
    static const QTemporaryDir runFolder;
    file = runFolder.isValid() ? runFolder.filePath(aProgram + ".conf") : QString();
  }
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

void WarnOfSetAsideSettings(const QString& aProgram) {
  const QString file = UserSettingsFile(aProgram);
  if (CanBeOpened(file)) return;
  const QString text =
      Settings::tr("%1 is not a regular file: the settings are not read from it and are not kept after this run")
          .arg(file);
  std::fprintf(stderr, "%s: %s\n", qPrintable(aProgram), qPrintable(text));
}

}  // namespace vt
