/*
 * Builds one constant object of each kind of view and ties it to its mode and menu entry in a
 * fixed table. Callers either walk the whole table or look up a single mode, and both hand out the
 * same static rows, so nothing is allocated or copied. The views keep no owner but this file.
 */
#include "ViewTable.h"

#include "AnaglyphView.h"
#include "AutostereogramView.h"
#include "CrossView.h"
#include "EyeViews.h"
#include "FrameView.h"
#include "ParallelView.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace dovrik {

namespace {

// Defined ahead of the table, whose rows hold references to these objects and not copies.
const ParallelView parallel;
const CrossView cross;
const AnaglyphView anaglyph;
const OneEyeView leftEye(0);
const OneEyeView rightEye(1);
const OverUnderView overUnder;
const FrameView frame;
// One class serves two modes: false goes to the Autostereogram row, true to AutostereogramCross.
const AutostereogramView autostereogram(false);
const AutostereogramView autostereogramCross(true);

// The size must change with the rows: one too many does not compile, nor does one too few, since a
// row's view reference cannot be left unbound. QT_TRANSLATE_NOOP only marks a caption for
// extraction, so the text here is still untranslated.
const std::array<ViewRow, 9> rows{{
    {.mode = ViewMode::Parallel,
     .view = parallel,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "平行法"),
     .objectName = "parallelAction",
     .menu = ViewMenuPlace::Top},
    {.mode = ViewMode::Cross,
     .view = cross,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "交差法"),
     .objectName = "crossAction",
     .menu = ViewMenuPlace::Top},
    {.mode = ViewMode::Anaglyph,
     .view = anaglyph,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "アナグリフ"),
     .objectName = "anaglyphAction",
     .menu = ViewMenuPlace::Top},
    {.mode = ViewMode::LeftEye,
     .view = leftEye,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "左目"),
     .objectName = "leftEyeAction",
     .menu = ViewMenuPlace::OtherViews},
    {.mode = ViewMode::RightEye,
     .view = rightEye,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "右目"),
     .objectName = "rightEyeAction",
     .menu = ViewMenuPlace::OtherViews},
    {.mode = ViewMode::OverUnder,
     .view = overUnder,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "上下"),
     .objectName = "overUnderAction",
     .menu = ViewMenuPlace::OtherViews},
    {.mode = ViewMode::Autostereogram,
     .view = autostereogram,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "オートステレオグラム (平行法)"),
     .objectName = "autostereogramAction",
     .menu = ViewMenuPlace::OtherViews},
    {.mode = ViewMode::AutostereogramCross,
     .view = autostereogramCross,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "オートステレオグラム (交差法)"),
     .objectName = "autostereogramCrossAction",
     .menu = ViewMenuPlace::OtherViews},
    {.mode = ViewMode::Frame,
     .view = frame,
     .caption = QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "3D画面用フレーム"),
     .objectName = "framesMenu",
     .menu = ViewMenuPlace::OwnSubmenu},
}};

} // namespace

std::span<const ViewRow> viewTable()
{
    return rows;
}

const ViewRow& viewRow(ViewMode mode)
{
    // Searched by mode, as rows stand in menu order; the result is dereferenced unchecked, so a
    // new mode needs its row first.
    return *std::find_if(rows.begin(), rows.end(), [mode](const ViewRow& row) { return row.mode == mode; });
}

} // namespace dovrik
