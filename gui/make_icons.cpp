// Renders the scalable application icon into the window's two pictures:
// favicon.ico, holding every size from 16 to 256 pixels (each stored as
// PNG, which the icon format allows), and favicon.png at 64 pixels.
//
// Usage: nimbrel-make-icons <icon.svg> <output folder>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

QImage render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <class T>
void put(QByteArray& out, T value) {
    T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// An icon file: a six-byte header, one sixteen-byte entry per image, then
// the images. Width and height 0 stand for 256.
QByteArray ico(const QList<QByteArray>& pngs, const QList<int>& sizes) {
    QByteArray out;
    put<quint16>(out, 0);
    put<quint16>(out, 1);
    put<quint16>(out, static_cast<quint16>(pngs.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const auto side = static_cast<quint8>(sizes[i] >= 256 ? 0 : sizes[i]);
        put<quint8>(out, side);
        put<quint8>(out, side);
        put<quint8>(out, 0);   // no palette
        put<quint8>(out, 0);
        put<quint16>(out, 1);  // colour planes
        put<quint16>(out, 32); // bits per pixel
        put<quint32>(out, static_cast<quint32>(pngs[i].size()));
        put<quint32>(out, offset);
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& p : pngs) out += p;
    return out;
}

// Whole or not at all, and never through a symbolic link.
bool write_whole(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isSymLink()) return false;
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: nimbrel-make-icons <icon.svg> <output folder>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "not a usable SVG file: %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QList<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    QList<QByteArray> pngs;
    for (int size : sizes) pngs << png(render(svg, size));
    if (!write_whole(out + QStringLiteral("/favicon.ico"), ico(pngs, sizes)) ||
        !write_whole(out + QStringLiteral("/favicon.png"), png(render(svg, 64)))) {
        std::fprintf(stderr, "cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
