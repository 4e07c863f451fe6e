/*
 * Converts text between the widgets' QString and the core's single-byte strings in the code page
 * named in CodePage, turns a message's UTF-8 into text with line-feed line ends, and turns file
 * names into filesystem paths in the platform's own form. FromCore always produces a string.
 * ToCore returns nothing rather than the encoder's output when any character fails to encode, and
 * Representable only asks whether ToCore succeeds.
 */
#include "app/qt/Text.hpp"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tessara::qt {

namespace {

constexpr const char* CodePage = "windows-1251";

}  // namespace

QString FromCore(std::string_view text) {
  QStringDecoder decoder(CodePage);
  // The length is passed explicitly, so the view need not end in a NUL and embedded NULs are
  // decoded like any other byte.
  return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<std::string> ToCore(const QString& text) {
  QStringEncoder encoder(CodePage);
  const QByteArray bytes = encoder.encode(text);
  // The encoder flags a character it cannot encode. The whole text is then refused instead of
  // returning the substituted bytes, so no lossy text reaches the core.
  if (encoder.hasError()) {
    return std::nullopt;
  }
  return bytes.toStdString();
}

bool Representable(const QString& text) {
  return ToCore(text).has_value();
}

QString MessageText(std::string_view utf8) {
  QString message = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // CR LF must be replaced before lone CR. In the other order, "a\r\nb" would become "a\n\nb", an
  // extra blank line.
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return message;
}

std::filesystem::path ToPath(const QString& name) {
#ifdef Q_OS_WIN
  // On Windows the path is built from UTF-16, so names outside the ANSI code page survive.
  return std::filesystem::path(name.toStdWString());
#else
  // Elsewhere the name goes through Qt's local 8-bit file name encoding, which decodeName in
  // FromPath reverses.
  return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.wstring());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

}  // namespace tessara::qt
