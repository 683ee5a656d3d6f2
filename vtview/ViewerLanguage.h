#pragma once
// The viewer's share of the language: its remembered settings, and the
// loading captions it registers in the engine's text library.
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace vtview {

// The viewer's remembered settings (the language).
std::unique_ptr<QSettings> OpenSettings();

// The engine's texts of the game phase's steps (633 to 637) are what the
// loader shows as its captions. Registers them in each language once, English
// as the library's default, and looks them up in aCode first, then in the
// first other language of aPreferred that has them.
void UseCaptionLanguage(const QString& aCode, const QStringList& aPreferred);

}  // namespace vtview
