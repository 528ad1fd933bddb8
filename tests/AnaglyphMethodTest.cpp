// Each anaglyph method, for each kind of glasses, on a render in colour: every pixel is the formula
// applied to the two eyes' pixels of the pair, computed here on its own (in doubles, with sRGB's own
// curve for Dubois's method).
#include "WholeView.h"

#include "ColouredRender.h"
#include "OffscreenApplication.h"
#include "PaintStereoPair.h"
#include "TableRows.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

using namespace dovrik;

namespace {

// The call registers the environment while the file's globals are initialised, before any test
// runs. GoogleTest then owns the object, so it must not be deleted here; the pointer only gives
// the call a place at namespace scope.
const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

using Matrix = std::array<std::array<double, 3>, 3>;

// Dubois's matrices, left eye then right eye, row by output channel, as he published them.
struct Published {
    // Each row holds the weights of one eye's linear red, green and blue for one output channel.
    Matrix left;
    Matrix right;
};
// Over both eyes a channel's weights add up to about 1, so white stays white: the red rows give
// 1.050 - 0.050 = 1.000, the green ones -0.148 + 1.147 = 0.999.
const Published redCyan{{{{0.437, 0.449, 0.164}, {-0.062, -0.062, -0.024}, {-0.048, -0.050, -0.017}}},
                        {{{-0.011, -0.032, -0.007}, {0.377, 0.761, 0.009}, {-0.026, -0.093, 1.234}}}};
const Published greenMagenta{{{{-0.062, -0.158, -0.039}, {0.284, 0.668, 0.143}, {-0.015, -0.027, 0.021}}},
                             {{{0.529, 0.705, 0.024}, {-0.016, -0.015, -0.065}, {0.009, 0.075, 0.937}}}};
const Published amberBlue{{{{1.062, -0.205, 0.299}, {-0.026, 0.908, 0.068}, {-0.038, -0.173, 0.022}}},
                          {{{-0.016, -0.123, -0.017}, {0.006, 0.062, -0.017}, {0.094, 0.185, 0.911}}}};

// Level 10 (0.039) still falls on the straight part of the curve, level 11 (0.043) on the power
// part.
double toLinear(int level)
{
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The matrices have negative weights and rows above 1, so a sum can leave 0 to 1 and is clamped
// first. With red-cyan, white on the left and black on the right give red 1.050, cut to 255, and
// green -0.148, cut to 0.
int toLevel(double linear)
{
    const double v = std::clamp(linear, 0.0, 1.0);
    return static_cast<int>(
        std::lround(255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055)));
}

// The weights add up to 1000, and the added 500 makes the integer division round to nearest: pure
// red gives (76245 + 500) / 1000 = 76.
int grey(QRgb p)
{
    return (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p) + 500) / 1000;
}

struct MethodCase {
    const char* name;
    AnaglyphColors colors;
    AnaglyphMethod method;
    // Channels (red, green, blue) the left eye's filter passes.
    std::array<bool, 3> left;
    // Set for the Dubois rows alone, which leave the filter channels empty; expected reads one or
    // the other according to the method.
    const Published* matrices;
};

const MethodCase methodCases[] = {
    {"GreyRedCyan", AnaglyphColors::RedCyan, AnaglyphMethod::Grey, {true, false, false}, nullptr},
    {"HalfColourRedCyan", AnaglyphColors::RedCyan, AnaglyphMethod::HalfColour, {true, false, false}, nullptr},
    {"HalfColourGreenMagenta",
     AnaglyphColors::GreenMagenta,
     AnaglyphMethod::HalfColour,
     {false, true, false},
     nullptr},
    {"HalfColourAmberBlue",
     AnaglyphColors::AmberBlue,
     AnaglyphMethod::HalfColour,
     {true, true, false},
     nullptr},
    {"ColourRedCyan", AnaglyphColors::RedCyan, AnaglyphMethod::Colour, {true, false, false}, nullptr},
    {"ColourGreenMagenta",
     AnaglyphColors::GreenMagenta,
     AnaglyphMethod::Colour,
     {false, true, false},
     nullptr},
    {"ColourAmberBlue", AnaglyphColors::AmberBlue, AnaglyphMethod::Colour, {true, true, false}, nullptr},
    {"DuboisRedCyan", AnaglyphColors::RedCyan, AnaglyphMethod::Dubois, {}, &redCyan},
    {"DuboisGreenMagenta", AnaglyphColors::GreenMagenta, AnaglyphMethod::Dubois, {}, &greenMagenta},
    {"DuboisAmberBlue", AnaglyphColors::AmberBlue, AnaglyphMethod::Dubois, {}, &amberBlue},
};

// For red-cyan glasses, a pure red left pixel and a pure blue right one give (76, 29, 29) in grey,
// (76, 0, 255) in half colour and (255, 0, 255) in colour.
std::array<int, 3> expected(const MethodCase& c, QRgb l, QRgb r)
{
    const std::array<int, 3> left{qRed(l), qGreen(l), qBlue(l)};
    const std::array<int, 3> right{qRed(r), qGreen(r), qBlue(r)};
    std::array<int, 3> out{};
    for (std::size_t ch = 0; ch < 3; ++ch) {
        switch (c.method) {
        case AnaglyphMethod::Grey:
            out[ch] = c.left[ch] ? grey(l) : grey(r);
            break;
        case AnaglyphMethod::HalfColour:
            out[ch] = c.left[ch] ? grey(l) : right[ch];
            break;
        case AnaglyphMethod::Colour:
            out[ch] = c.left[ch] ? left[ch] : right[ch];
            break;
        // No channel belongs to one eye here: each mixes all six inputs. The sum is taken in
        // linear light and turned into a level once, at the end.
        case AnaglyphMethod::Dubois: {
            double sum = 0;
            for (std::size_t k = 0; k < 3; ++k)
                sum += c.matrices->left[ch][k] * toLinear(left[k]) +
                       c.matrices->right[ch][k] * toLinear(right[k]);
            out[ch] = toLevel(sum);
            break;
        }
        }
    }
    return out;
}

class AnaglyphMethodTest : public testing::TestWithParam<MethodCase> {};

TEST_P(AnaglyphMethodTest, EveryPixelIsTheMethodsFormulaOfTheEyesPixels)
{
    const MethodCase& c = GetParam();
    RenderJob job = colouredJob(ViewMode::Anaglyph);
    // A reference, so the glasses and method set below reach the job that viewImage renders.
    RenderSettings& settings = job.settings;
    settings.anaglyph = c.colors;
    settings.anaglyphMethod = c.method;
    const QImage anaglyph = viewImage(job);

    // Copied after those changes, so the pair differs from the anaglyph's settings in view mode
    // alone and its pixels line up with it.
    RenderSettings pairSettings = settings;
    pairSettings.viewMode = ViewMode::Parallel;
    QtDrawingSurface surface({1, 1});
    const PairGeometry geometry = PaintStereoPair(*job.text, pairSettings, surface);
    const QImage& pair = surface.image();
    const int offset = static_cast<int>(geometry.panelOffset());
    ASSERT_EQ(anaglyph.width(), static_cast<int>(geometry.singlePanel.width));
    // Dubois goes through floating-point curves, where rounding may differ by one level; the other
    // methods are whole-number formulas and must match exactly.
    const int tolerance = c.method == AnaglyphMethod::Dubois ? 1 : 0;
    int colours = 0;
    for (int y = 0; y < anaglyph.height(); ++y)
        for (int x = 0; x < anaglyph.width(); ++x) {
            const QRgb l = pair.pixel(x, y);
            // The right eye's pixel for column x lies one panel offset further on in the same row
            // of the pair.
            const QRgb r = pair.pixel(x + offset, y);
            // Were both eyes alike everywhere, a mix-up of left and right would pass unnoticed, so
            // the differing pixels are counted.
            colours += l != r ? 1 : 0;
            const std::array<int, 3> want = expected(c, l, r);
            const QRgb got = anaglyph.pixel(x, y);
            ASSERT_LE(std::abs(qRed(got) - want[0]), tolerance) << x << "," << y;
            ASSERT_LE(std::abs(qGreen(got) - want[1]), tolerance) << x << "," << y;
            ASSERT_LE(std::abs(qBlue(got) - want[2]), tolerance) << x << "," << y;
        }
    // The raised runs make the eyes differ, so that the two eyes' channels are told apart.
    EXPECT_GT(colours, 100);
}

// Each table row runs as a test of its own, so a mismatch in one method does not keep the others
// from being checked.
INSTANTIATE_TEST_SUITE_P(Rows, AnaglyphMethodTest, testing::ValuesIn(methodCases), RowName);

} // namespace
