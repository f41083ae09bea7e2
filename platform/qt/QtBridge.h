#pragma once
// Conversions between the component library's values and Qt's, for the Qt
// side of the platform (the model's own files reach Qt through the WS*.h
// interfaces instead).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/Graphics.h"

QRgb ToQRgb(TColor color);
inline QColor ToQColor(TColor color) { return QColor::fromRgb(ToQRgb(color)); }
inline TColor FromQRgb(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// The installed face that stands in for a classic face name.
QString SubstituteFace(const std::string& name);
QFont ToQFont(const TFont& font);

inline QString QStr(const std::string& s) { return QString::fromStdString(s); }
inline std::string StdStr(const QString& s) { return s.toStdString(); }
// Captions keep CR LF line breaks; Qt wants LF.
QString QCaption(const std::string& s);
// Qt's alignment and text flags for a text format.
int QtTextFlags(TTextFormat format);

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

// The device pixel ratio of an image; 1 where it makes no sense.
double RatioOf(const QImage& image);
// The pixels of image as an image of ratio 1 sharing them, so a painter on it
// works on device pixels; valid while image keeps its pixels.
QImage DeviceView(QImage& image);
// How far back from a logical coordinate the nearest one that falls on a
// whole device pixel lies (0 when none is within a few pixels).
int GridShift(int at, double ratio);
