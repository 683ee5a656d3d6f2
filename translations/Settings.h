#pragma once
// Where both programs remember their settings: one file each,
// <config>/stockwise/<program>.conf, config being XDG_CONFIG_HOME or else
// ~/.config, as QSettings("stockwise", program) names it.
#include <QSettings>
#include <QString>
#include <memory>

namespace vt {

// The settings of aProgram ("stockwise", "vtview"). A file in their place
// that is not a regular file (a FIFO, whose reading never ends; a folder; a
// link loop) is left alone: the settings then live in a file of this run,
// which goes when the program ends.
std::unique_ptr<QSettings> OpenProgramSettings(const QString& aProgram);
// Says on stderr, in the language in use, when aProgram's settings file is
// left alone so.
void WarnOfSetAsideSettings(const QString& aProgram);

}  // namespace vt
