/*
 * Renders a range of pages as 8-bit grey images and stores them as the directories of one
 * multi-page TIFF. libtiff works on a memory buffer through the callbacks below, and only a
 * complete, closed image reaches the disk. For each page the tags come first, then the scan lines,
 * then the directory.
 */
#include "export/TiffExport.h"

#include "render/PagePainter.h"

#include <QBuffer>
#include <QPainter>
#include <tiffio.h>

namespace rk {

namespace {

// libtiff over a buffer in memory, so the file is written whole at the end.
tsize_t readProc(thandle_t h, tdata_t data, tsize_t n) { return static_cast<QBuffer*>(h)->read(static_cast<char*>(data), n); }
tsize_t writeProc(thandle_t h, tdata_t data, tsize_t n) { return static_cast<QBuffer*>(h)->write(static_cast<const char*>(data), n); }
// Returns the new position, or -1 on failure. With 100 bytes in the buffer, a seek to 120 first
// appends 20 zero bytes, because a QBuffer cannot be positioned past its end for libtiff's
// purposes.
toff_t seekProc(thandle_t h, toff_t off, int whence)
{
    QBuffer* b = static_cast<QBuffer*>(h);
    qint64 to = qint64(off);
    if (whence == SEEK_CUR) to += b->pos();
    else if (whence == SEEK_END) to += b->size();
    if (to > b->size()) {
        // Seeking past the end: the gap is zeros.
        b->seek(b->size());
        b->write(QByteArray(int(to - b->size()), '\0'));
    }
    return b->seek(to) ? toff_t(to) : toff_t(-1);
}
// Does nothing because the buffer belongs to exportPages(), which still needs its bytes after
// closing.
int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return toff_t(static_cast<QBuffer*>(h)->size()); }
// Returning 0 tells libtiff that mapping is not available, so it uses the read callback.
int mapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void unmapProc(thandle_t, tdata_t, toff_t) {}

}  // namespace

void TiffExport::exportPages(const PageDocument& pages)
{
    if (fileName.isEmpty()) throw accessError(fileName);
    const int last = lastPage < 0 ? pages.pageCount() - 1 : std::min(lastPage, pages.pageCount() - 1);
    const int first = std::max(0, firstPage);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    TIFF* tif = TIFFClientOpen("pages", "w", &buffer, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc, unmapProc);
    if (!tif) throw accessError(fileName);
    bool ok = true;
    for (int i = first; i <= last && ok; ++i) {
        const Page& page = pages.page(i);
        // Twips to pixels: a width of 11906 at 200 dpi gives 1653.6, rounded to 1654.
        const QSize size(qRound(page.size.width() * dpi / 1440.0), qRound(page.size.height() * dpi / 1440.0));
        QImage rgb(size, QImage::Format_RGB32);
        rgb.fill(Qt::white);
        {
            // The painter has to be finished before the image is converted.
            QPainter p(&rgb);
            PagePainter::paint(p, page, dpi);
        }
        const QImage grey = rgb.convertToFormat(QImage::Format_Grayscale8);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(size.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(size.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // Numbered from 0 within the exported range, followed by the total, not by the position in
        // the report.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(i - first), uint16_t(last - first + 1));
        // The default strip size depends on the width and sample tags, so those must be set
        // already.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        if (!pages.name().isEmpty()) TIFFSetField(tif, TIFFTAG_DOCUMENTNAME, pages.name().toUtf8().constData());
        for (int y = 0; y < size.height() && ok; ++y)
            ok = TIFFWriteScanline(tif, const_cast<uchar*>(grey.constScanLine(y)), uint32_t(y), 0) >= 0;
        // Closes this page's directory and begins an empty one, which is why all tags are set
        // again for each page.
        ok = ok && TIFFWriteDirectory(tif);
    }
    // Closing flushes what is still pending into the buffer, so it must come before the bytes are
    // written; it also runs after a failure, to release the handle.
    TIFFClose(tif);
    if (!ok) throw accessError(fileName);
    writeWhole(fileName, bytes);
}

}  // namespace rk
