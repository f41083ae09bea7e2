/*
 * Turns the component library's colours, fonts, captions and text formats into Qt's, and gives the
 * helpers that let drawing on an image with a device pixel ratio other than 1 work on whole device
 * pixels.
 */
#include "platform/qt/QtBridge.h"

#include <algorithm>
#include <cmath>

QRgb ToQRgb(TColor color) {
  const TColor c = ColorToRGB(color);
  return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Classic faces are not installed here; metric-close faces stand in for them.
QString SubstituteFace(const std::string& name) {
  static const struct {
    const char* classic;
    const char* installed;
  } table[] = {
      {"MS Sans Serif", "Liberation Sans"},    {"Microsoft Sans Serif", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},           {"Arial", "Liberation Sans"},
      {"Segoe UI", "Liberation Sans"},         {"Verdana", "DejaVu Sans"},
      {"Times New Roman", "Liberation Serif"}, {"MS Serif", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},      {"Courier", "Liberation Mono"},
  };
  // The first entry whose classic name matches by SameText gives the face.
  for (const auto& e : table)
    if (SameText(name, e.classic)) return QString::fromLatin1(e.installed);
  // A name not in the table is passed on unchanged.
  return QStr(name);
}

QFont ToQFont(const TFont& font) {
  QFont f(SubstituteFace(font.Name()));
  // A zero or negative pixel size becomes 1.
  f.setPixelSize(std::max(1, font.PixelSize()));
  f.setBold(font.Style().contains(fsBold));
  f.setItalic(font.Style().contains(fsItalic));
  f.setUnderline(font.Style().contains(fsUnderline));
  f.setStrikeOut(font.Style().contains(fsStrikeOut));
  if (font.Quality() == fqNonAntialiased || font.Quality() == fqDraft) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

QString QCaption(const std::string& s) {
  QString q = QStr(s);
  // CR LF pairs go first, so each becomes one LF rather than two: "a\r\nb" gives "a\nb".
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

double RatioOf(const QImage& image) {
  const double r = image.devicePixelRatio();
  // A ratio of NaN, infinity, zero or below counts as 1.
  return std::isfinite(r) && r > 0 ? r : 1.0;
}

QImage DeviceView(QImage& image) {
  if (image.isNull()) return {};
  // Built on the image's own bits, with the default ratio of 1.
  return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
}

int GridShift(int at, double ratio) {
  if (ratio == 1.0) return 0;
  // Example: at 5, ratio 1.5 gives 7.5 for back 0, then 6.0 for back 1, so the shift is 1.
  for (int back = 0; back <= 8; ++back) {
    const double d = (at - back) * ratio;
    if (std::fabs(d - std::nearbyint(d)) < 1e-6) return back;
  }
  return 0;
}

int QtTextFlags(TTextFormat format) {
  int flags = 0;
  // Centre wins over right; neither means left.
  if (format.contains(tfCenter))
    flags |= Qt::AlignHCenter;
  else if (format.contains(tfRight))
    flags |= Qt::AlignRight;
  else
    flags |= Qt::AlignLeft;
  if (format.contains(tfVCenter))
    flags |= Qt::AlignVCenter;
  else if (format.contains(tfBottom))
    flags |= Qt::AlignBottom;
  else
    flags |= Qt::AlignTop;
  if (format.contains(tfWordBreak)) flags |= Qt::TextWordWrap;
  if (format.contains(tfSingleLine)) flags |= Qt::TextSingleLine;
  // Ampersands mark mnemonics unless tfNoPrefix is set.
  if (!format.contains(tfNoPrefix)) flags |= Qt::TextShowMnemonic;
  return flags;
}
