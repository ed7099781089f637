/*
 * Writes the star map, with an optional legend strip below it, to a PNG or SVG file. TakeMapImage
 * gathers what the picture needs from the widgets into a job, and WriteMapImage then works from
 * that job alone. Both writers report progress through step as a share done of a total, and stop
 * with false when it returns false. The file is committed as the last act, so a stopped or failed
 * export never reaches commit. The PNG is drawn and written in bands to avoid holding the whole
 * picture, while the SVG is built in memory first.
 */
#include "mainwindow/mapimage.h"

#include "core/error.h"
#include "core/messages.h"
#include "widgets/csvexport.h"
#include "widgets/maparea.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSysInfo>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <exception>
#include <string>

namespace karvel {

namespace {

constexpr int LegendMargin = 4;
/// A PNG is drawn and written this many rows at a time.
constexpr int BandRows = 64;
/// zlib's level for the PNG: a light compression, so that the file is
/// written in about the time an open takes.
constexpr int PngCompression = 1;

/// The legend's strip below the map: its height, none without a legend.
int legendHeight(const std::optional<MapLegendLine>& legend)
{
    return legend ? legend->height() + 2 * LegendMargin : 0;
}

// top is the strip's first row in the painter's coordinates: 0 for the PNG, which has an image for
// the strip alone, and the map's height for the SVG. The width is held to at least 1, as a picture
// 6 wide would otherwise give 6 - 8 = -2.
void paintLegend(QPainter& painter, const std::optional<MapLegendLine>& legend, int top, int width)
{
    if (!legend)
        return;
    painter.fillRect(QRect(0, top, width, legendHeight(legend)), legend->background);
    legend->paint(painter,
                  QRect(LegendMargin, top + LegendMargin, std::max(width - 2 * LegendMargin, 1), legend->height()));
}

Error cannotWrite(const QString& path)
{
    return Error(messages::CannotWriteFile, QDir::toNativeSeparators(path).toStdString(), Error::Subject::Path);
}

/// A PNG of 8-bit RGB written row by row into a file. libpng's failures
/// come back by longjmp to the step that was running, which throws; no
/// object with a destructor lives between that step and libpng.
class PngRows {
public:
    // The file is held by reference and must outlive this object, so writePng declares it first.
    PngRows(WholeFileWriter& file, const QString& path, int width, int height)
        : m_file(file)
        , m_path(path)
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngRows::failed, &PngRows::warned);
        m_info = m_png ? png_create_info_struct(m_png) : nullptr;
        // A constructor that throws gets no destructor call, so the libpng structs have to be
        // released here. The destroy function accepts structs that were never created.
        try {
            if (!m_info)
                throw cannotWrite(m_path);
            begin(width, height);
        } catch (...) {
            png_destroy_write_struct(&m_png, &m_info);
            throw;
        }
    }
    ~PngRows() { png_destroy_write_struct(&m_png, &m_info); }
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    /// Writes rows of a picture in the format QImage::Format_RGB32.
    void write(const QImage& rows, int count)
    {
        for (int y = 0; y < count; ++y)
            writeRow(rows.constScanLine(y));
    }
    void end()
    {
        // Every step that calls libpng sets its own jump target, because jumping into a function
        // that has already returned is undefined. setjmp gives 0 when called and 1 when failed
        // jumps back, which leads to fail.
        if (setjmp(png_jmpbuf(m_png)))
            fail();
        png_write_end(m_png, nullptr);
    }

private:
    void begin(int width, int height)
    {
        if (setjmp(png_jmpbuf(m_png)))
            fail();
        png_set_write_fn(m_png, this, &PngRows::written, nullptr);
        png_set_compression_level(m_png, PngCompression);
        // Rows go to the compressor unfiltered, which spares the work of choosing and applying a
        // filter.
        png_set_filter(m_png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(m_png, m_info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(m_png, m_info);
        // A pixel of Format_RGB32 is 0xffRRGGBB in the machine's order.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // On a little-endian machine the pixel lies in memory as BB GG RR ff: blue comes first
            // and the byte to drop is last. On a big-endian one it is ff RR GG BB, so only the
            // leading byte has to be dropped.
            png_set_bgr(m_png);
            png_set_filler(m_png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(m_png, 0, PNG_FILLER_BEFORE);
        }
    }
    void writeRow(const uchar* row)
    {
        if (setjmp(png_jmpbuf(m_png)))
            fail();
        png_write_row(m_png, row);
    }
    [[noreturn]] void fail()
    {
        // An error kept by hand is the file's own and is thrown on unchanged; without one the
        // failure came from libpng itself and gets the general message.
        if (m_error)
            std::rethrow_exception(m_error);
        throw cannotWrite(m_path);
    }
    /// Hands the bytes to the file; false (the failure kept) when it fails.
    bool hand(const png_bytep data, std::size_t size) noexcept
    {
        try {
            m_file.write(std::string_view(reinterpret_cast<const char*>(data), size));
            return true;
        } catch (...) {
            // A C++ exception must not unwind through libpng's C frames, so it is kept here until
            // fail rethrows it on the near side of them.
            m_error = std::current_exception();
            return false;
        }
    }
    static void written(png_structp png, png_bytep data, std::size_t size)
    {
        // png_error is called only once hand has returned, so the jump leaves no try block or live
        // C++ object of hand behind. The io pointer is the this that begin registered.
        if (!static_cast<PngRows*>(png_get_io_ptr(png))->hand(data, size))
            png_error(png, "write");
    }
    // libpng requires that its error handler does not return; the jump goes to the setjmp of the
    // step under way.
    static void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    // Replaces libpng's default handler, which prints warnings to standard error.
    static void warned(png_structp, png_const_charp) { }

    WholeFileWriter& m_file;
    QString m_path;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::exception_ptr m_error;
};

bool writePng(const MapImageJob& job, const QString& path, const std::function<bool(std::size_t, std::size_t)>& step)
{
    const QRect& area = job.area;
    const int width = std::max(area.width(), 1);
    const int mapHeight = std::max(area.height(), 1);
    const int height = mapHeight + legendHeight(job.legend);
    const MapScene& scene = job.scene;
    const bool names = scene.namesShown && scene.zoom >= MapNamesFrom && scene.drawable();
    // Names are placed once for the whole area and handed to each band, so a name that crosses the
    // edge between two bands is drawn at the same place in both.
    const MapNames placed = names ? scene.placeNames(area) : MapNames{};

    WholeFileWriter file(path);
    PngRows png(file, path, width, height);
    QImage band(width, BandRows, QImage::Format_RGB32);
    for (int top = 0; top < mapHeight; top += BandRows) {
        if (step && !step(static_cast<std::size_t>(top), static_cast<std::size_t>(height)))
            return false;
        // The last band may be short: a map 150 rows high is written as 64, 64 and 22 rows from
        // the same band image.
        const int rows = std::min(BandRows, mapHeight - top);
        band.fill(scene.background());
        // The part of this band that the map covers, in map coordinates; pixels outside it keep
        // the background. With the area at (100, 200) and top at 64, the band begins at map row
        // 264, and the translation by (-100, -264) brings that corner to the band's (0, 0).
        const QRect exposed = QRect(area.left(), area.top() + top, width, rows) & area & scene.rect();
        if (!scene.picture.isNull() && !exposed.isEmpty()) {
            QPainter painter(&band);
            painter.translate(-area.left(), -(area.top() + top));
            scene.paint(painter, exposed, area, &placed);
        }
        png.write(band, rows);
    }
    if (job.legend) {
        if (step && !step(static_cast<std::size_t>(mapHeight), static_cast<std::size_t>(height)))
            return false;
        QImage strip(width, legendHeight(job.legend), QImage::Format_RGB32);
        strip.fill(QColor(255, 255, 255));
        {
            // The inner scope ends the painter before the strip's pixels are read.
            QPainter painter(&strip);
            paintLegend(painter, job.legend, 0, width);
        }
        png.write(strip, strip.height());
    }
    png.end();
    // The last chance to stop: the rows are all written but the file is not yet committed.
    if (step && !step(static_cast<std::size_t>(height), static_cast<std::size_t>(height)))
        return false;
    file.commit();
    return true;
}

bool writeSvg(const MapImageJob& job, const QString& path, const std::function<bool(std::size_t, std::size_t)>& step)
{
    const QRect& area = job.area;
    const int width = std::max(area.width(), 1);
    const int height = std::max(area.height(), 1) + legendHeight(job.legend);
    QByteArray bytes;
    std::size_t dots = 0;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle(QStringLiteral("Karvel map"));
        QPainter painter(&generator);
        // The dots drawn, then the file: the share of the last piece.
        auto drawn = [&step, &dots](std::size_t done, std::size_t total) {
            // One share is added for writing the file. With 500 dots the drawing reports out of
            // 501, and the call just before the file is opened passes 500 of 501.
            dots = total;
            return !step || step(done, total + 1);
        };
        if (!job.scene.paintVector(painter, area, drawn))
            return false;
        paintLegend(painter, job.legend, area.height(), width);
        // Ending the painter makes the generator finish the document, so bytes is complete only
        // after this.
        painter.end();
    }
    if (step && !step(dots, dots + 1))
        return false;
    WholeFileWriter file(path);
    file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.commit();
    return true;
}

} // namespace

MapImageJob TakeMapImage(const MapArea& map, const MapLegend* legend, bool whole, bool svg)
{
    MapImageJob job;
    job.area = map.exportArea(whole);
    // Only a whole-map export is held to the limit, and either side alone can exceed it. The check
    // comes before the scene and legend are taken.
    if (whole && (job.area.width() > MaxMapImageSide || job.area.height() > MaxMapImageSide))
        throw Error(messages::MapImageTooLarge,
                    std::to_string(job.area.width()) + " by " + std::to_string(job.area.height()));
    job.scene = map.scene();
    // Without a legend job.legend stays empty, legendHeight gives 0 and neither writer adds a
    // strip.
    if (legend)
        job.legend = legend->line();
    job.svg = svg;
    return job;
}

// Returns false only when step asked to stop; failures are thrown. step may be empty, and the
// export then runs to its end.
bool WriteMapImage(const MapImageJob& job, const QString& path,
                   const std::function<bool(std::size_t, std::size_t)>& step)
{
    return job.svg ? writeSvg(job, path, step) : writePng(job, path, step);
}

} // namespace karvel
