#pragma once
#include <QByteArray>
#include <QImage>

// Windows metafiles of a picture: the page or grid drawn as one 24-bit
// bitmap inside an enhanced (.emf) or a placeable Windows (.wmf) metafile,
// so that office programs open them.
namespace tb::report {

// EMR_HEADER, one EMR_STRETCHDIBITS with the picture as a 24-bit DIB,
// EMR_EOF. The frame is the picture's size at 96 dpi.
QByteArray emf_bytes(const QImage& image);
// The placeable header (96 units per inch), the metafile header, the window
// origin and extent, one META_STRETCHDIB and META_EOF. The coordinates are
// 16-bit: a larger picture is scaled down to fit first.
QByteArray wmf_bytes(const QImage& image);

}  // namespace tb::report
