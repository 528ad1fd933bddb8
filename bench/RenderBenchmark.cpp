// What one keystroke costs while the preview is open: a full render of a long text through the real
// surface, and the surface's share of it.
#include "render/PaintStereoPair.h"
#include "surface/QtDrawingSurface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int CharacterCount = 10000;
constexpr const char* PerCharacter = "per_char";

// Kanji, kana, ASCII letters and digits, spaces, a full-width letter and a raised run, as a user
// would type them; line breaks come from the wrap alone.
std::u32string MixedText()
{
    const std::u32string pattern = U"立体視テキスト Dovrik 2024 は#浮かぶ#文字を描きます。ABC abc Ｘ ";
    std::u32string text;
    while (text.size() < CharacterCount)
        text += pattern;
    text.resize(CharacterCount);
    return text;
}

void SetCharacterCounter(benchmark::State& state)
{
    state.counters[PerCharacter] = benchmark::Counter(
        CharacterCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PaintStereoPair(benchmark::State& state)
{
    RenderSettings settings;
    settings.Text = MixedText();
    QtDrawingSurface surface(1, 1);
    for (auto _ : state) {
        PaintStereoPair(settings, surface);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
    SetCharacterCounter(state);
}
BENCHMARK(BM_PaintStereoPair)->Unit(benchmark::kMillisecond);

// The surface alone: every character drawn once, without the layout.
void BM_DrawChar(benchmark::State& state)
{
    const std::u32string text = MixedText();
    QtDrawingSurface surface(316, 32);
    surface.SetFont(FontDescription{});
    surface.SetBrushStyle(TBrushStyle::bsClear);
    for (auto _ : state) {
        std::int32_t x = 0;
        for (const char32_t ch : text) {
            surface.DrawChar(x % 300, 8, ch);
            x += surface.CharWidth(ch);
        }
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
    SetCharacterCounter(state);
}
BENCHMARK(BM_DrawChar)->Unit(benchmark::kMillisecond);

// The console table shows the per-character time in seconds with an SI prefix; this adds a plain
// microsecond figure beneath it.
class MicrosecondsPerCharacter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.counters.count(PerCharacter) == 0)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::printf("%s: %.3f µs per character\n", run.benchmark_name().c_str(),
                        seconds * 1e6 / CharacterCount);
        }
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MicrosecondsPerCharacter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
