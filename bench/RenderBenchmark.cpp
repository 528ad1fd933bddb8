// What one keystroke costs while the preview is open. Measured in one run: the full render through
// the real surface at several text lengths, the floor under it (the same glyphs at the same places,
// drawn from glyph runs prepared in advance), the layout alone, and a key press in the text box until
// the visible preview has painted, with the preview at the top of the image and in its middle.
#include "Dialogs.h"
#include "FontMatcher.h"
#include "ImageFile.h"
#include "ImageView.h"
#include "LineBreaks.h"
#include "PaintStereoPair.h"
#include "PairLayout.h"
#include "QtDrawingSurface.h"
#include "RenderJob.h"
#include "StartUp.h"
#include "SystemColors.h"
#include "ThemeLibrary.h"
#include "ViewBands.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

const int CharacterCounts[] = {100, 1000, 10000, 100000};
const int WordWraps[] = {140, 1000};
const int KeystrokeCharacters[] = {10000, 100000};
// About as much as one eye's picture shows in a 1920 × 1080 frame at the start layout.
constexpr int FramedCharacters = 600;
enum class ScrolledTo { Top, Middle };
constexpr int Repetitions = 5;

// Kanji, kana, ASCII letters and digits, spaces, a full-width letter and a raised run, as a user
// would type them, in paragraphs of 47 to 197 characters with a line feed at their ends. The
// characters are counted without the line feeds.
QString mixedText(int count)
{
    const QString pattern =
        QStringLiteral("立体視テキスト Dovrik 2024 は#浮かぶ#文字を描きます。ABC abc Ｘ ");
    QString text;
    int written = 0;
    for (int paragraph = 0; written < count; ++paragraph) {
        const int length = std::min(47 + (paragraph * 53) % 151, count - written);
        for (int i = 0; i < length; ++i)
            text += pattern[(written + i) % pattern.size()];
        written += length;
        if (written < count)
            text += QLatin1Char('\n');
    }
    return text;
}

// The depth syntax of a benchmark's argument: 0 the marker syntax, 1 levels. The text reads the same
// in both, so that the two measure what reading the levels syntax costs.
DepthSyntax depthOf(std::int64_t argument)
{
    return argument != 0 ? DepthSyntax::Levels : DepthSyntax::Marker;
}

RenderJob jobFor(int count, int panelWidth, DepthSyntax depth = DepthSyntax::Marker)
{
    RenderJob job;
    job.text = shareText(withCrLfBreaks(mixedText(count).toStdU32String()));
    job.settings.panelWidth = panelWidth;
    job.settings.depth = depth;
    return job;
}

void setCharacterCounter(benchmark::State& state, int count)
{
    state.counters["chars"] = count;
    state.counters["per_char"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_Render(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const RenderJob job = jobFor(count, static_cast<int>(state.range(1)), depthOf(state.range(2)));
    QtDrawingSurface surface({1, 1});
    // A keystroke finds the surface of the previous render: its image, its fonts, its caches.
    PaintStereoPair(*job.text, job.settings, surface);
    for (auto _ : state) {
        PaintStereoPair(*job.text, job.settings, surface);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    setCharacterCounter(state, count);
}

// The 100,000-character image of dovrik-render: laid out, painted in bands on range(0) threads and
// written as a bitmap to /dev/null (the bitmap's pixels pass through the writer as to a file), or
// with range(1) put together whole, as the compressed formats take it.
void BM_Bands(benchmark::State& state)
{
    const RenderJob job = jobFor(100000, 140);
    const Banding banding{static_cast<std::size_t>(state.range(0))};
    for (auto _ : state) {
        if (state.range(1) != 0)
            benchmark::DoNotOptimize(paintViewInBands(job, banding).constBits());
        else
            writeImageFile(job, ImageFileFormat::Bmp, "/dev/null", 96, SpecialTarget::WriteDirectly,
                           banding.jobs);
    }
}

// The layout pass of a keystroke: every character measured and placed, nothing painted.
void BM_LayOut(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const RenderJob job = jobFor(count, 140);
    QtDrawingSurface surface({1, 1});
    surface.setFont(job.settings.font);
    benchmark::DoNotOptimize(layOutStereoPair(*job.text, job.settings, surface));
    for (auto _ : state)
        benchmark::DoNotOptimize(layOutStereoPair(*job.text, job.settings, surface));
    setCharacterCounter(state, count);
}

// Passes everything on to the real surface and notes what the render asked for, so that the floor
// can repeat exactly the fills and the characters.
class RecordingSurface final : public DrawingSurface {
public:
    struct Fill {
        QRect rect;
        Color color;
    };
    struct Drawn {
        std::int32_t x, y;
        char32_t ch;
    };

    explicit RecordingSurface(QtDrawingSurface& target) : target_(target) {}

    void setSize(PixelSize asked) override
    {
        target_.setSize(asked);
        size = QSize(target_.image().width(), target_.image().height());
    }
    void setFont(const FontDescription& font) override { target_.setFont(font); }
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  Color color) override
    {
        target_.fillRect(left, top, right, bottom, color);
        fills.push_back({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), color});
    }
    std::int32_t charWidth(char32_t ch) override { return target_.charWidth(ch); }
    void drawChar(std::int32_t x, std::int32_t y, char32_t ch) override
    {
        target_.drawChar(x, y, ch);
        drawn.push_back({x, y, ch});
    }
    std::int64_t inkReach() const override { return target_.inkReach(); }

    QSize size;
    std::vector<Fill> fills;
    std::vector<Drawn> drawn;

private:
    QtDrawingSurface& target_;
};

// Every glyph of the text at its final place, in drawing order. Consecutive glyphs of one font
// share a run, so that the floor pays the least that Qt asks for putting these glyphs down.
std::vector<QGlyphRun> placedGlyphRuns(const RecordingSurface& recording, const QFont& font)
{
    struct Shaped {
        QList<QGlyphRun> runs;
        qreal lineAscent = 0;
    };
    std::map<char32_t, Shaped> shaped;
    const int ascent = QFontMetrics(font).ascent();
    std::vector<QGlyphRun> placed;
    for (const RecordingSurface::Drawn& drawn : recording.drawn) {
        auto found = shaped.find(drawn.ch);
        if (found == shaped.end()) {
            QTextLayout layout(QString::fromStdU32String(std::u32string(1, drawn.ch)), font);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            found = shaped.emplace(drawn.ch, Shaped{layout.glyphRuns(), line.ascent()}).first;
        }
        const QPointF offset(drawn.x, drawn.y + ascent - found->second.lineAscent);
        for (const QGlyphRun& run : found->second.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position += offset;
            const bool decorated = run.underline() || run.strikeOut() || run.overline();
            if (!placed.empty() && !decorated && placed.back().rawFont() == run.rawFont() &&
                !placed.back().underline() && !placed.back().strikeOut() && !placed.back().overline()) {
                QGlyphRun& last = placed.back();
                last.setGlyphIndexes(last.glyphIndexes() + run.glyphIndexes());
                last.setPositions(last.positions() + positions);
                continue;
            }
            QGlyphRun moved = run;
            moved.setPositions(positions);
            placed.push_back(moved);
        }
    }
    return placed;
}

void paintFloor(QImage& image, const RecordingSurface& recording, const std::vector<QGlyphRun>& runs,
                const QColor& textColor)
{
    QPainter painter(&image);
    for (const RecordingSurface::Fill& fill : recording.fills)
        painter.fillRect(fill.rect.intersected(image.rect()), resolveColor(fill.color));
    painter.setPen(textColor);
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(QPointF(0, 0), run);
}

void BM_Floor(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const RenderJob job = jobFor(count, static_cast<int>(state.range(1)));
    const RenderSettings& settings = job.settings;
    QtDrawingSurface surface({1, 1});
    RecordingSurface recording(surface);
    PaintStereoPair(*job.text, settings, recording);
    const std::vector<QGlyphRun> runs = placedGlyphRuns(recording, matchFont(settings.font));
    const QColor textColor = resolveColor(settings.font.color);

    // The floor paints the render's own pixel memory, so that both meet the same pages and caches.
    const QImage rendered = surface.image().copy();
    const QImage& pixels = surface.image();
    QImage image(const_cast<uchar*>(pixels.constBits()), pixels.width(), pixels.height(),
                 pixels.bytesPerLine(), pixels.format());
    paintFloor(image, recording, runs, textColor);
    if (image != rendered) {
        state.SkipWithError("the floor draws other pixels than the render");
        return;
    }
    for (auto _ : state) {
        paintFloor(image, recording, runs, textColor);
        benchmark::DoNotOptimize(image.constBits());
    }
    setCharacterCounter(state, count);
}

// Error boxes would wait for a click that never comes; the benchmark prints them instead.
class PrintedDialogs final : public UserDialogs {
public:
    void showError(QWidget*, const QString&, const QString& message) override
    {
        std::cerr << message.toStdString() << '\n';
    }
};

// Notes the preview's paints, to prove that every keystroke reached the screen and to show how
// much of the image a paint covers.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            paintedPixels += std::int64_t{area.width()} * area.height();
        }
        return false;
    }

    std::int64_t paints = 0;
    std::int64_t paintedPixels = 0;
};

void sendKey(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Both windows with a text of count characters, the cursor at its end and the preview open, scrolled
// as asked; their error boxes go to dialogs.
class OpenPreview {
public:
    // zoom: 0 for 1:1, a whole factor, or -1 for fitted in the window.
    OpenPreview(int count, ScrolledTo scrolled, UserDialogs& dialogs, DepthSyntax depth = DepthSyntax::Marker,
                ViewMode view = ViewMode::Parallel, int zoom = 0)
        : windows_(createWindows(settingsDir_.filePath(QStringLiteral("dovrik.ini")).toStdString(), dialogs,
                                 &QApplication::beep, themeLibrary_))
    {
        windows_.model->setDepth(depth);
        windows_.model->setViewMode(view);
        textEdit = windows_.main->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"));
        imageView = windows_.preview->findChild<QWidget*>(QStringLiteral("imageView"));
        textEdit->setPlainText(mixedText(count));
        textEdit->moveCursor(QTextCursor::End);
        windows_.main->show();
        windows_.preview->toggle();
        QApplication::processEvents();
        if (zoom < 0)
            windows_.preview->findChild<QAction*>(QStringLiteral("fitAction"))->trigger();
        for (int factor = 1; factor < zoom; ++factor)
            windows_.preview->findChild<QAction*>(QStringLiteral("zoomInAction"))->trigger();
        QApplication::processEvents();
        if (scrolled == ScrolledTo::Middle) {
            QScrollBar* bar =
                windows_.preview->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
            bar->setValue(bar->maximum() / 2);
            QApplication::processEvents();
        }
    }

    QSize imageSize() { return windows_.preview->view().size(); }

    QPlainTextEdit* textEdit = nullptr;
    QWidget* imageView = nullptr;

private:
    QTemporaryDir settingsDir_;
    // No visual-styles library: the windows draw the classic way.
    const ThemeLibrary themeLibrary_;
    DovrikWindows windows_;
};

// Typing and erasing in turn keeps the text at its length, and both are keystrokes that render.
void BM_Keystroke(benchmark::State& state)
{
    PrintedDialogs dialogs;
    const int count = static_cast<int>(state.range(0));
    {
        OpenPreview preview(count, static_cast<ScrolledTo>(state.range(1)), dialogs, depthOf(state.range(2)),
                            static_cast<ViewMode>(state.range(3)), static_cast<int>(state.range(4)));
        PaintCounter counter;
        preview.imageView->installEventFilter(&counter);
        bool typed = false;
        // Where the time goes: the key event (the text box's own work, the model and the layout it
        // triggers) and then the paint of the windows.
        std::int64_t keyNs = 0;
        std::int64_t paintNs = 0;
        QElapsedTimer clock;
        for (auto _ : state) {
            typed = !typed;
            clock.start();
            if (typed)
                sendKey(preview.textEdit, Qt::Key_A, QStringLiteral("a"));
            else
                sendKey(preview.textEdit, Qt::Key_Backspace, QString());
            keyNs += clock.nsecsElapsed();
            clock.start();
            QApplication::processEvents();
            paintNs += clock.nsecsElapsed();
        }
        state.counters["key_event_ms"] =
            benchmark::Counter(static_cast<double>(keyNs) / 1e6, benchmark::Counter::kAvgIterations);
        state.counters["paint_ms"] =
            benchmark::Counter(static_cast<double>(paintNs) / 1e6, benchmark::Counter::kAvgIterations);
        preview.imageView->removeEventFilter(&counter);
        const QSize imageSize = preview.imageSize();
        const QSize shown = preview.imageView->visibleRegion().boundingRect().size();
        state.counters["paints_per_key"] =
            benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
        state.counters["painted_px_per_paint"] =
            counter.paints == 0
                ? 0.0
                : static_cast<double>(counter.paintedPixels) / static_cast<double>(counter.paints);
        state.counters["visible_px"] = static_cast<double>(shown.width()) * shown.height();
        state.counters["image_px"] = static_cast<double>(imageSize.width()) * imageSize.height();
        state.counters["chars"] = count;
    }
}

// The program's resident memory, in kibibytes, after a keystroke with count characters in the text
// and the preview open in the middle of the image; for comparing a long text with an empty one, each
// in a process of its own.
long residentKilobytesWithPreview(int count)
{
    PrintedDialogs dialogs;
    long kilobytes = -1;
    {
        OpenPreview preview(count, ScrolledTo::Middle, dialogs);
        sendKey(preview.textEdit, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    kilobytes = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return kilobytes;
}

// After the usual table: the medians side by side, the render over its floor, and how the cost
// grows from 10,000 to 100,000 characters.
class SummaryReporter : public benchmark::ConsoleReporter {
    struct Times {
        double real = 0;
        double cpu = 0;
    };

public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            medians_[name] = {run.GetAdjustedRealTime() * toMs, run.GetAdjustedCPUTime() * toMs};
            const auto counter = [&run](const char* key) {
                const auto found = run.counters.find(key);
                return found == run.counters.end() ? 0.0 : found->second.value;
            };
            counters_[name] = {counter("key_event_ms"), counter("paint_ms")};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedians over %d repetitions, ms of wall-clock time (CPU time in brackets)\n",
                    Repetitions);
        std::printf("%-8s %6s %22s %22s %14s %10s %22s %14s\n", "chars", "wrap", "(a) render", "(b) floor",
                    "(a)/(b)", "us/char", "(a) with levels", "levels/(a)");
        for (const int wrap : WordWraps) {
            for (const int count : CharacterCounts) {
                const std::string args = std::to_string(count) + "/" + std::to_string(wrap);
                const Times render = median("BM_Render/" + args + "/0");
                const Times levels = median("BM_Render/" + args + "/1");
                const Times floor = median("BM_Floor/" + args);
                std::printf("%-8d %6d %10.3f [%9.3f] %10.3f [%9.3f] %5.2f [%5.2f] %10.3f %10.3f [%9.3f] "
                            "%5.2f [%5.2f]\n",
                            count, wrap, render.real, render.cpu, floor.real, floor.cpu,
                            ratio(render.real, floor.real), ratio(render.cpu, floor.cpu),
                            render.real * 1e3 / count, levels.real, levels.cpu,
                            ratio(levels.real, render.real), ratio(levels.cpu, render.cpu));
            }
            const Times ten = median("BM_Render/10000/" + std::to_string(wrap) + "/0");
            const Times hundred = median("BM_Render/100000/" + std::to_string(wrap) + "/0");
            std::printf("wrap %d: 100,000 characters take %.2f [%.2f] times as long as 10,000\n", wrap,
                        ratio(hundred.real, ten.real), ratio(hundred.cpu, ten.cpu));
        }
        std::printf("\n(c) keystroke to painted preview, ms: whole (key event + paint); layout alone\n");
        for (const int count : KeystrokeCharacters) {
            const Times layout = median("BM_LayOut/" + std::to_string(count));
            for (const auto& [scrolled, name] :
                 {std::pair{ScrolledTo::Top, "top"}, {ScrolledTo::Middle, "middle"}}) {
                for (const auto& [depth, syntax] : {std::pair{0, "marker"}, {1, "levels"}}) {
                    const std::string args = std::to_string(count) + "/" +
                                             std::to_string(static_cast<int>(scrolled)) + "/" +
                                             std::to_string(depth) + "/0/0";
                    const Times keystroke = median("BM_Keystroke/" + args);
                    const Counters counters = counters_["BM_Keystroke/" + args];
                    std::printf("%7d chars, %-6s %-6s %8.3f [%8.3f] = %.3f + %.3f; layout %.3f\n", count,
                                name, syntax, keystroke.real, keystroke.cpu, counters.keyEvent,
                                counters.paint, layout.real);
                }
            }
        }
        std::printf("\n(c) in the other views, %d characters, middle, ms\n", KeystrokeCharacters[1]);
        for (std::size_t view = 1; view < ViewModeNames.size(); ++view) {
            const std::string args = std::to_string(KeystrokeCharacters[1]) + "/" +
                                     std::to_string(static_cast<int>(ScrolledTo::Middle)) + "/0/" +
                                     std::to_string(view) + "/0";
            const Times keystroke = median("BM_Keystroke/" + args);
            std::printf("%-10s %8.3f [%8.3f]\n", std::string(ViewModeNames[view].name).c_str(),
                        keystroke.real, keystroke.cpu);
        }
        const std::string middle = std::to_string(static_cast<int>(ScrolledTo::Middle));
        for (const ViewMode view : {ViewMode::Autostereogram, ViewMode::AutostereogramCross}) {
            const Times keystroke = median("BM_Keystroke/" + std::to_string(KeystrokeCharacters[0]) + "/" +
                                           middle + "/0/" + std::to_string(static_cast<int>(view)) + "/0");
            std::printf("%-20s at %d characters %8.3f [%8.3f]\n",
                        std::string(nameOf(ViewModeNames, view)).c_str(), KeystrokeCharacters[0],
                        keystroke.real, keystroke.cpu);
        }
        const Times fitted = median("BM_Keystroke/" + std::to_string(FramedCharacters) + "/" + middle +
                                    "/0/" + std::to_string(static_cast<int>(ViewMode::Frame)) + "/-1");
        const Times enlarged =
            median("BM_Keystroke/" + std::to_string(KeystrokeCharacters[1]) + "/" + middle + "/0/0/4");
        std::printf(
            "\n(c) zoomed, ms: a %d-character frame fitted in the window %8.3f [%8.3f]; %d characters 4x "
            "%8.3f [%8.3f]\n",
            FramedCharacters, fitted.real, fitted.cpu, KeystrokeCharacters[1], enlarged.real, enlarged.cpu);
        std::printf("\n(d) the 100,000-character image painted in bands, ms, on 1 and 2 threads\n");
        for (const auto& [whole, name] : {std::pair{0, "bitmap"}, {1, "whole"}}) {
            const Times one = median("BM_Bands/1/" + std::to_string(whole));
            const Times two = median("BM_Bands/2/" + std::to_string(whole));
            std::printf("%-7s %8.1f [%8.1f] %8.1f [%8.1f] %5.2f\n", name, one.real, one.cpu, two.real,
                        two.cpu, ratio(two.real, one.real));
        }
        std::fflush(stdout);
    }

private:
    Times median(const std::string& name) const
    {
        for (const auto& [key, times] : medians_)
            if (key == name || key.rfind(name + "/", 0) == 0)
                return times;
        return {};
    }
    static double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

    struct Counters {
        double keyEvent = 0;
        double paint = 0;
    };

    std::map<std::string, Times> medians_;
    std::map<std::string, Counters> counters_;
};

void registerBenchmarks()
{
    for (const int wrap : WordWraps) {
        for (const int count : CharacterCounts) {
            for (const int depth : {0, 1})
                benchmark::RegisterBenchmark("BM_Render", &BM_Render)
                    ->Args({count, wrap, depth})
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(Repetitions)
                    ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark("BM_Floor", &BM_Floor)
                ->Args({count, wrap})
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(Repetitions)
                ->ReportAggregatesOnly(true);
        }
    }
    for (const int count : KeystrokeCharacters) {
        benchmark::RegisterBenchmark("BM_LayOut", &BM_LayOut)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
        for (const ScrolledTo scrolled : {ScrolledTo::Top, ScrolledTo::Middle})
            for (const int depth : {0, 1})
                benchmark::RegisterBenchmark("BM_Keystroke", &BM_Keystroke)
                    ->Args({count, static_cast<int>(scrolled), depth, 0, 0})
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(Repetitions)
                    ->ReportAggregatesOnly(true);
    }
    for (const int whole : {0, 1})
        for (const int jobs : {1, 2})
            benchmark::RegisterBenchmark("BM_Bands", &BM_Bands)
                ->Args({jobs, whole})
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(Repetitions)
                ->ReportAggregatesOnly(true)
                ->UseRealTime();
    // Every other view, in the middle of the longest text; and the frame view (1920 × 1080 side by
    // side) of a text its frame holds, which the longest one outgrows.
    for (std::size_t view = 1; view < ViewModeNames.size(); ++view)
        benchmark::RegisterBenchmark("BM_Keystroke", &BM_Keystroke)
            ->Args(
                {KeystrokeCharacters[1], static_cast<int>(ScrolledTo::Middle), 0, static_cast<int>(view), 0})
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    // The autostereogram views at the shorter text too, whose every key must stay within a frame.
    for (const ViewMode view : {ViewMode::Autostereogram, ViewMode::AutostereogramCross})
        benchmark::RegisterBenchmark("BM_Keystroke", &BM_Keystroke)
            ->Args(
                {KeystrokeCharacters[0], static_cast<int>(ScrolledTo::Middle), 0, static_cast<int>(view), 0})
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    // The zoomed preview: the frame fitted in the window, which paints the whole frame at each key, and
    // the longest text 4 times enlarged.
    benchmark::RegisterBenchmark("BM_Keystroke", &BM_Keystroke)
        ->Args({FramedCharacters, static_cast<int>(ScrolledTo::Middle), 0, static_cast<int>(ViewMode::Frame),
                -1})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_Keystroke", &BM_Keystroke)
        ->Args({KeystrokeCharacters[1], static_cast<int>(ScrolledTo::Middle), 0, 0, 4})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_Keystroke", &BM_Keystroke)
        ->Args(
            {FramedCharacters, static_cast<int>(ScrolledTo::Middle), 0, static_cast<int>(ViewMode::Frame), 0})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    // --print-text N writes the benchmark's mixed text of N characters, for measuring dovrik-render
    // on it.
    if (argc == 3 && std::strcmp(argv[1], "--print-text") == 0) {
        std::cout << mixedText(std::atoi(argv[2])).toStdString();
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --preview-memory N prints the resident memory with N characters and the preview open.
    if (argc == 3 && std::strcmp(argv[1], "--preview-memory") == 0) {
        std::printf("%ld kB resident with %d characters and the preview open\n",
                    residentKilobytesWithPreview(std::atoi(argv[2])), std::atoi(argv[2]));
        return 0;
    }
    // The machine's speed drifts over seconds; interleaving the repetitions of the render and of its
    // floor keeps the drift out of their ratio. A flag on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());
    if (benchmark::ReportUnrecognizedArguments(argCount, args.data()))
        return 1;
    registerBenchmarks();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
