#include "PreviewWindow.h"

#include "ErrorBox.h"
#include "ErrorText.h"
#include "ExportTarget.h"
#include "EyeFrame.h"
#include "ImageFile.h"
#include "ImageView.h"
#include "ImageWrites.h"
#include "LineBreakRules.h"
#include "PrintSize.h"
#include "RenderModel.h"
#include "ScreenFit.h"
#include "StereogramPattern.h"
#include "TextFiles.h"
#include "ViewBands.h"
#include "ViewTable.h"
#include "WindowScale.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace dovrik {

namespace {

// The image control's size when the window is created, before the first render.
constexpr int initialImageWidth = 407;
constexpr int initialImageHeight = 443;

// An item of a submenu of choices: the value it sets, its caption and the name of its action (or the
// part of the name that tells the value).
template <typename Value> struct ChoiceEntry {
    Value value;
    const char* caption;
    const char* objectName;
};

constexpr std::array<ChoiceEntry<AnaglyphColors>, 3> anaglyphColorsEntries{{
    {AnaglyphColors::RedCyan, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "赤とシアン"), "redCyanAction"},
    {AnaglyphColors::GreenMagenta, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "緑とマゼンタ"),
     "greenMagentaAction"},
    {AnaglyphColors::AmberBlue, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "琥珀と青"), "amberBlueAction"},
}};

constexpr std::array<ChoiceEntry<AnaglyphMethod>, 4> anaglyphMethodEntries{{
    {AnaglyphMethod::Grey, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "グレー"), "greyAnaglyphAction"},
    {AnaglyphMethod::HalfColour, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "ハーフカラー"),
     "halfColourAnaglyphAction"},
    {AnaglyphMethod::Colour, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "カラー"), "colourAnaglyphAction"},
    {AnaglyphMethod::Dubois, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "デュボア法"),
     "duboisAnaglyphAction"},
}};

// The names these screens give the packings in their 3D settings.
constexpr std::array<ChoiceEntry<FramePacking>, 7> packingEntries{{
    {FramePacking::SideBySide, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "サイドバイサイド"), "SideBySide"},
    {FramePacking::SideBySideHalf, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "サイドバイサイド (ハーフ)"),
     "SideBySideHalf"},
    {FramePacking::OverUnder, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "トップアンドボトム"),
     "TopAndBottom"},
    {FramePacking::OverUnderHalf, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "トップアンドボトム (ハーフ)"),
     "TopAndBottomHalf"},
    {FramePacking::Rows, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "行インターリーブ"), "Rows"},
    {FramePacking::Columns, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "列インターリーブ"), "Columns"},
    {FramePacking::Checkerboard, QT_TRANSLATE_NOOP("dovrik::PreviewWindow", "チェッカーボード"),
     "Checkerboard"},
}};

// The print widths on offer, in millimetres: none (the screen's density) first, then a postcard's, an
// A5 page's, an A4 page's and an A3 page's widths, less their margins.
constexpr std::array<std::int32_t, 5> printWidths{0, 100, 150, 200, 280};

// The autostereograms' periods on offer: the start value among the common ones, from what most eyes
// fuse close up to what they fuse at arm's length on a dense screen.
constexpr std::array<std::int32_t, 5> autostereogramPeriods{100, 120, 150, 180, 200};

// Full HD and 4K, the sizes of nearly every 3D television, projector and headset.
constexpr std::array<FrameSize, 2> frameSizes{{{1920, 1080}, {3840, 2160}}};

// The frame menu's entries, each size with each packing, in the menu's order.
FrameFormat frameEntry(std::size_t index)
{
    return {frameSizes[index / packingEntries.size()], packingEntries[index % packingEntries.size()].value};
}

// The zoom's steps: whole factors up, so that enlarged pixels stay square blocks, and whole fractions
// down.
constexpr std::array<double, 12> zoomSteps{1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 1, 2, 3, 4, 6, 8, 16};

// A submenu's entry in the menu names the choice shown from among the submenu's, with a check mark,
// so that the menu's top level tells which view is shown.
void showChoiceIn(QAction* entry, const QString& caption, const QAction* checked, const QMenu* submenu)
{
    const bool inside = checked && submenu->actions().contains(checked);
    entry->setCheckable(inside);
    entry->setChecked(inside);
    entry->setText(inside ? QStringLiteral("%1 (%2)").arg(caption, checked->text()) : caption);
}

} // namespace

PreviewWindow::PreviewWindow(RenderModel& model, UserDialogs& dialogs, ImageWrites& writes, TextFiles& texts,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), dialogs_(dialogs), writes_(writes), texts_(texts)
{
    setWindowTitle(tr("プレビュー"));
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    move(scalePixels(542), scalePixels(110));
    resize(scalePixels(411), scalePixels(447));

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrollArea_->setLineWidth(2);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imageView_ = new ImageView(view_);
    imageView_->setObjectName(QStringLiteral("imageView"));
    scrollArea_->setWidget(imageView_);
    imageInfo_ = new QLabel(this);
    imageInfo_->setObjectName(QStringLiteral("imageInfo"));
    imageInfo_->setWordWrap(true);
    imageInfo_->setContentsMargins(scalePixels(4), scalePixels(2), scalePixels(4), scalePixels(2));
    imageInfo_->hide();
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->setContentsMargins(scalePixels(4), scalePixels(2), scalePixels(4), scalePixels(2));
    notice_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea_);
    layout->addWidget(imageInfo_);
    layout->addWidget(notice_);
    buildMenu();

    // A first picture in the background colour; every showing renders before anything of it is
    // seen.
    view_.showFrame(QSize(scalePixels(initialImageWidth), scalePixels(initialImageHeight)),
                    model_.settings().pageColor);
    imageView_->pictureChanged();
    // Hidden, the window renders nothing; showing it renders first. The check marks follow every change
    // of the settings, so that a mode or depth syntax set elsewhere is the one the menu shows; a change
    // of the text alone leaves them be.
    connect(&model_, &RenderModel::settingsChanged, this, &PreviewWindow::showChecks);
    connect(&model_, &RenderModel::changed, this, [this] {
        if (isVisible())
            guarded(dialogs_, [this] { render(); });
    });
}

void PreviewWindow::buildMenu()
{
    // The window's actions are its context menu, wherever in the window it opens, and their shortcuts
    // work while the window is active.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    viewModes_ = new QActionGroup(this);
    auto* otherViews = new QMenu(tr("その他の表示"), this);
    otherViews->setObjectName(QStringLiteral("otherViewsMenu"));
    const ViewRow* framesRow = nullptr;
    for (const ViewRow& row : viewTable()) {
        if (row.menu == ViewMenuPlace::OwnSubmenu) {
            framesRow = &row;
            continue;
        }
        auto* action = new QAction(tr(row.caption), this);
        action->setObjectName(QString::fromLatin1(row.objectName));
        action->setCheckable(true);
        action->setData(static_cast<int>(row.mode));
        viewModes_->addAction(action);
        if (row.menu == ViewMenuPlace::OtherViews)
            otherViews->addAction(action);
        else
            addAction(action);
        connect(action, &QAction::triggered, this, [this, mode = row.mode] {
            guarded(dialogs_, [&] { model_.setViewMode(mode); });
            // The group has moved the mark already; it goes back where the model is if the model
            // did not take the mode.
            showChecks();
        });
    }
    otherViewsEntry_ = otherViews->menuAction();
    otherViewsCaption_ = otherViews->title();
    addAction(otherViewsEntry_);

    // The anaglyph's colours, chosen with the anaglyph view itself.
    auto* colorsMenu = new QMenu(tr("アナグリフの色"), this);
    colorsMenu->setObjectName(QStringLiteral("anaglyphColorsMenu"));
    anaglyphColors_ = new QActionGroup(this);
    for (const ChoiceEntry<AnaglyphColors>& entry : anaglyphColorsEntries) {
        auto* action = new QAction(tr(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setCheckable(true);
        action->setData(static_cast<int>(entry.value));
        anaglyphColors_->addAction(action);
        colorsMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, colors = entry.value] {
            guarded(dialogs_, [&] { model_.setAnaglyphView(colors); });
            showChecks();
        });
    }
    insertAction(otherViews->menuAction(), colorsMenu->menuAction());

    auto* methodsMenu = new QMenu(tr("アナグリフの方式"), this);
    methodsMenu->setObjectName(QStringLiteral("anaglyphMethodsMenu"));
    anaglyphMethods_ = new QActionGroup(this);
    for (const ChoiceEntry<AnaglyphMethod>& entry : anaglyphMethodEntries) {
        auto* action = new QAction(tr(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setCheckable(true);
        action->setData(static_cast<int>(entry.value));
        anaglyphMethods_->addAction(action);
        methodsMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, method = entry.value] {
            guarded(dialogs_, [&] { model_.setAnaglyphMethodView(method); });
            showChecks();
        });
    }
    insertAction(otherViews->menuAction(), methodsMenu->menuAction());
    addAutostereogramMenu();
    if (framesRow)
        addFrameMenu(*framesRow);
    addSeparator();
    addZoomMenu();
    addSeparator();

    depthLevels_ = new QAction(tr("奥行きの段階"), this);
    depthLevels_->setObjectName(QStringLiteral("depthLevelsAction"));
    depthLevels_->setCheckable(true);
    connect(depthLevels_, &QAction::triggered, this, [this](bool on) {
        guarded(dialogs_, [&] { model_.setDepth(on ? DepthSyntax::Levels : DepthSyntax::Marker); });
        showChecks();
    });
    addAction(depthLevels_);
    transparent_ = new QAction(tr("透明な背景"), this);
    transparent_->setObjectName(QStringLiteral("transparentAction"));
    transparent_->setCheckable(true);
    connect(transparent_, &QAction::triggered, this, [this](bool on) {
        guarded(dialogs_, [&] { model_.setTransparent(on); });
        showChecks();
    });
    addAction(transparent_);
    addSeparator();

    copyAction_ = new QAction(tr("画像をコピー"), this);
    copyAction_->setObjectName(QStringLiteral("copyAction"));
    copyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copyAction_, &QAction::triggered, this, [this] { guarded(dialogs_, [this] { copyImage(); }); });
    addAction(copyAction_);

    addPrintWidthMenu();

    exportAction_ = new QAction(tr("書き出し…"), this);
    exportAction_->setObjectName(QStringLiteral("exportAction"));
    exportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(exportAction_, &QAction::triggered, this,
            [this] { guarded(dialogs_, [this] { exportImage(); }); });
    addAction(exportAction_);
    connect(&writes_, &ImageWrites::busyChanged, exportAction_,
            [this](bool busy) { exportAction_->setEnabled(!busy); });

    addSeparator();
    auto* openText = new QAction(tr("テキストを開く…"), this);
    openText->setObjectName(QStringLiteral("openTextAction"));
    connect(openText, &QAction::triggered, this,
            [this] { guarded(dialogs_, [this] { texts_.open(this); }); });
    addAction(openText);
    auto* saveText = new QAction(tr("テキストを保存…"), this);
    saveText->setObjectName(QStringLiteral("saveTextAction"));
    connect(saveText, &QAction::triggered, this,
            [this] { guarded(dialogs_, [this] { texts_.save(this); }); });
    addAction(saveText);

    // Shift+F10 is the other key that opens a context menu, where a keyboard has no Menu key; the
    // toolkit leaves it to the window.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, &PreviewWindow::openMenuFromKeyboard);
    // The scroll bars' own menu (scroll here, top, bottom) would take their right click: the window's
    // menu opens there too.
    scrollArea_->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    scrollArea_->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    showChecks();
}

void PreviewWindow::addZoomMenu()
{
    auto* zoomMenu = new QMenu(tr("表示倍率"), this);
    zoomMenu->setObjectName(QStringLiteral("zoomMenu"));
    auto* zoomIn = zoomMenu->addAction(tr("拡大"), this, [this] { stepZoom(1); });
    zoomIn->setObjectName(QStringLiteral("zoomInAction"));
    // Ctrl+= as well, the same key without the Shift that "+" takes on most keyboards.
    zoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    auto* zoomOut = zoomMenu->addAction(tr("縮小"), this, [this] { stepZoom(-1); });
    zoomOut->setObjectName(QStringLiteral("zoomOutAction"));
    zoomOut->setShortcut(QKeySequence(QKeySequence::ZoomOut));
    auto* actualSize = zoomMenu->addAction(tr("実寸"), this, [this] { setZoom(1, false); });
    actualSize->setObjectName(QStringLiteral("actualSizeAction"));
    actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    fitAction_ = zoomMenu->addAction(tr("ウィンドウに合わせる"), this,
                                     [this](bool on) { on ? setZoom(fitZoom(), true) : setZoom(1, false); });
    fitAction_->setObjectName(QStringLiteral("fitAction"));
    fitAction_->setCheckable(true);
    addAction(zoomMenu->menuAction());
    scrollArea_->viewport()->installEventFilter(this);
}

void PreviewWindow::stepZoom(int direction)
{
    const double shown = imageView_->zoom();
    double next = shown;
    // A fitted zoom lies between steps: the next step is the one past it.
    if (direction > 0) {
        const auto* step = std::find_if(zoomSteps.begin(), zoomSteps.end(),
                                        [shown](double zoom) { return zoom > shown * 1.0001; });
        if (step != zoomSteps.end())
            next = *step;
    } else {
        const double smallest = ImageView::smallestZoom(
            QSizeF(scrollArea_->viewport()->size()) * devicePixelRatioF(), view_.size());
        const auto step = std::find_if(zoomSteps.rbegin(), zoomSteps.rend(), [shown, smallest](double zoom) {
            return zoom < shown / 1.0001 && zoom >= smallest;
        });
        if (step != zoomSteps.rend())
            next = *step;
    }
    setZoom(next, false);
}

void PreviewWindow::setZoom(double zoom, bool fitting)
{
    fitting_ = fitting;
    fitAction_->setChecked(fitting);
    QScrollBar* across = scrollArea_->horizontalScrollBar();
    QScrollBar* down = scrollArea_->verticalScrollBar();
    const QSize viewport = scrollArea_->viewport()->size();
    const QPointF middle = imageView_->imagePoint(
        QPointF(across->value() + viewport.width() / 2.0, down->value() + viewport.height() / 2.0));
    imageView_->setZoom(zoom);
    showImageInfo();
    const QPointF moved = imageView_->controlPoint(middle);
    across->setValue(static_cast<int>(std::lround(moved.x() - viewport.width() / 2.0)));
    down->setValue(static_cast<int>(std::lround(moved.y() - viewport.height() / 2.0)));
}

double PreviewWindow::fitZoom() const
{
    // The room without scroll bars, which a fitted image does not need, in device pixels.
    const QSizeF room = QSizeF(scrollArea_->maximumViewportSize()) * devicePixelRatioF();
    const QSize image = view_.size();
    if (image.isEmpty() || room.isEmpty())
        return 1;
    const double whole =
        std::min(std::floor(room.width()) / image.width(), std::floor(room.height()) / image.height());
    // An image too large to show whole in memory is fitted as far as it may be shrunk, and scrolls.
    return std::max(whole, ImageView::smallestZoom(room, image));
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The room changes with the window and with the lines below the image, which come and go.
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize && fitting_) {
        imageView_->setZoom(fitZoom());
        showImageInfo();
    }
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A notch is 120 eighths of a degree; a touchpad's small turns add up to one.
            wheelTurn_ += wheel->angleDelta().y();
            for (; wheelTurn_ >= 120; wheelTurn_ -= 120)
                stepZoom(1);
            for (; wheelTurn_ <= -120; wheelTurn_ += 120)
                stepZoom(-1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::openMenuFromKeyboard()
{
    // Where the Menu key opens it: at the top left of the focus widget, the scroll area as a rule.
    QWidget* focus = focusWidget() ? focusWidget() : this;
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), focus->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(focus, &request);
}

void PreviewWindow::addFrameMenu(const ViewRow& row)
{
    auto* framesMenu = new QMenu(tr(row.caption), this);
    framesMenu->setObjectName(QString::fromLatin1(row.objectName));
    frames_ = new QActionGroup(this);
    for (std::size_t i = 0; i < frameSizes.size() * packingEntries.size(); ++i) {
        const FrameFormat format = frameEntry(i);
        const ChoiceEntry<FramePacking>& packing = packingEntries[i % packingEntries.size()];
        if (i > 0 && i % packingEntries.size() == 0)
            framesMenu->addSeparator();
        auto* action = new QAction(QStringLiteral("%1×%2 %3")
                                       .arg(format.size.width)
                                       .arg(format.size.height)
                                       .arg(tr(packing.caption)),
                                   this);
        action->setObjectName(QStringLiteral("frame%1%2Action")
                                  .arg(format.size.height)
                                  .arg(QLatin1StringView(packing.objectName)));
        action->setCheckable(true);
        action->setData(static_cast<int>(i));
        frames_->addAction(action);
        framesMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, format] {
            guarded(dialogs_, [&] { model_.setFrameView(format); });
            showChecks();
            showTextStart();
        });
    }
    framesMenu->addSeparator();
    swapEyes_ = framesMenu->addAction(tr("左右の目を入れ替える"));
    swapEyes_->setObjectName(QStringLiteral("swapEyesAction"));
    swapEyes_->setCheckable(true);
    connect(swapEyes_, &QAction::triggered, this, [this](bool on) {
        guarded(dialogs_, [&] { model_.setSwapEyesView(on); });
        showChecks();
        showTextStart();
    });
    framesEntry_ = framesMenu->menuAction();
    framesCaption_ = framesMenu->title();
    addAction(framesEntry_);
}

void PreviewWindow::addPrintWidthMenu()
{
    auto* menu = new QMenu(tr("印刷の幅"), this);
    menu->setObjectName(QStringLiteral("printWidthMenu"));
    printWidths_ = new QActionGroup(this);
    for (const std::int32_t mm : printWidths) {
        auto* action = menu->addAction(mm == 0 ? tr("画面の密度") : tr("%1 mm").arg(mm));
        action->setObjectName(QStringLiteral("printWidth%1Action").arg(mm));
        action->setCheckable(true);
        action->setData(mm);
        printWidths_->addAction(action);
        connect(action, &QAction::triggered, this, [this, mm] {
            guarded(dialogs_, [&] { model_.setPrintWidth(mm); });
            showChecks();
        });
    }
    addAction(menu->menuAction());
}

void PreviewWindow::addAutostereogramMenu()
{
    // Each choice also shows an autostereogram, as a frame or the anaglyph's colours show theirs.
    const auto change = [this](auto edit) {
        AutostereogramSettings autostereogram = model_.settings().autostereogram;
        edit(autostereogram);
        guarded(dialogs_, [&] { model_.setAutostereogramView(autostereogram); });
        showChecks();
    };
    auto* menu = new QMenu(tr("オートステレオグラムの設定"), this);
    menu->setObjectName(QStringLiteral("autostereogramMenu"));
    auto* periodMenu = menu->addMenu(tr("間隔"));
    periodMenu->setObjectName(QStringLiteral("periodMenu"));
    periods_ = new QActionGroup(this);
    for (const std::int32_t period : autostereogramPeriods) {
        auto* action = periodMenu->addAction(tr("%1 ピクセル").arg(period));
        action->setObjectName(QStringLiteral("period%1Action").arg(period));
        action->setCheckable(true);
        action->setData(period);
        periods_->addAction(action);
        connect(action, &QAction::triggered, this,
                [change, period] { change([period](AutostereogramSettings& a) { a.period = period; }); });
    }
    menu->addSeparator();
    randomDots_ = menu->addAction(tr("ランダムな点"));
    randomDots_->setObjectName(QStringLiteral("randomDotsAction"));
    randomDots_->setCheckable(true);
    connect(randomDots_, &QAction::triggered, this,
            [change] { change([](AutostereogramSettings& a) { a.pattern.clear(); }); });
    patternDots_ = menu->addAction(tr("模様の画像…"));
    patternDots_->setObjectName(QStringLiteral("patternAction"));
    patternDots_->setCheckable(true);
    // One or the other, marked as a choice is.
    auto* dots = new QActionGroup(this);
    dots->addAction(randomDots_);
    dots->addAction(patternDots_);
    connect(patternDots_, &QAction::triggered, this, [this, change] {
        const std::optional<QString> path =
            dialogs_.pickPatternFile(this, QString::fromStdString(model_.settings().autostereogram.pattern));
        if (path)
            change([&path](AutostereogramSettings& a) { a.pattern = path->toStdString(); });
        else
            showChecks();
    });
    auto* otherDots = menu->addAction(tr("別の点にする"));
    otherDots->setObjectName(QStringLiteral("otherDotsAction"));
    connect(otherDots, &QAction::triggered, this,
            [change] { change([](AutostereogramSettings& a) { ++a.seed; }); });
    menu->addSeparator();
    guides_ = menu->addAction(tr("ガイドの点"));
    guides_->setObjectName(QStringLiteral("guidesAction"));
    guides_->setCheckable(true);
    connect(guides_, &QAction::triggered, this,
            [change](bool on) { change([on](AutostereogramSettings& a) { a.guides = on; }); });
    addAction(menu->menuAction());
}

void PreviewWindow::showTextStart()
{
    // A little of the page before it, so that the first letter does not touch the window's edge.
    const QPointF start = imageView_->controlPoint(QPointF(view_.textStart())) - QPointF(16, 16);
    scrollArea_->horizontalScrollBar()->setValue(static_cast<int>(start.x()));
    scrollArea_->verticalScrollBar()->setValue(static_cast<int>(start.y()));
}

void PreviewWindow::render()
{
    // A frame too small for the eye's picture is what typing a longer text leads to, and a pattern
    // file may go while the view shows it: said below the image, which goes on showing the last
    // picture that could be made, rather than in a box at each key.
    try {
        view_.layOut(model_.job());
        showNotice(flatTextNotice() + printNotice());
    } catch (const FrameTooSmallError& error) {
        showNotice(QString::fromStdString(withFinalPeriod(frameTooSmallText(error))));
    } catch (const TransparentViewError&) {
        showNotice(QString::fromStdString(withFinalPeriod(currentErrorText())));
    } catch (const PatternFileError&) {
        showNotice(QString::fromStdString(boxText(currentErrorMessage()))
                       .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    if (fitting_)
        imageView_->setZoom(fitZoom());
    else
        imageView_->pictureChanged();
    showImageInfo();
}

QString PreviewWindow::flatTextNotice() const
{
    const RenderSettings& settings = model_.settings();
    const bool autostereogram =
        settings.viewMode == ViewMode::Autostereogram || settings.viewMode == ViewMode::AutostereogramCross;
    if (!autostereogram || view_.leavesThePage())
        return {};
    return settings.depth == DepthSyntax::Levels ? tr("文字がすべて紙面の高さにあるため、オートステレオグラム"
                                                      "には何も見えません。浮かせる文字の前に "
                                                      "#1 から #9 を置いてください。")
                                                 : tr("文字がすべて紙面の高さにあるため、オートステレオグラム"
                                                      "には何も見えません。浮かせる文字を # "
                                                      "で囲んでください。");
}

QString PreviewWindow::printNotice() const
{
    const RenderSettings& settings = model_.settings();
    const std::optional<double> apart = printedSeparationMm(settings);
    if (!apart || *apart <= EyeSeparationMm)
        return {};
    return tr("印刷の幅 %1 mm では紙面の対応する点が %2 mm 離れ、目の間隔 (%3 mm) "
              "を超えるため、平行法では見られません。")
        .arg(settings.printWidthMm)
        .arg(*apart, 0, 'f', 1)
        .arg(EyeSeparationMm, 0, 'f', 0);
}

void PreviewWindow::showNotice(const QString& text)
{
    notice_->setText(withJapaneseLineBreaks(text));
    notice_->setVisible(!text.isEmpty());
}

void PreviewWindow::showImageInfo()
{
    const RenderSettings& settings = model_.settings();
    const double zoom = imageView_->zoom();
    if (settings.viewMode == ViewMode::Parallel && zoom == 1) {
        imageInfo_->hide();
        return;
    }
    QString view = viewModes_->checkedAction() ? viewModes_->checkedAction()->text() : QString();
    if (settings.viewMode == ViewMode::Frame && frames_->checkedAction())
        view = QStringLiteral("%1 %2").arg(framesCaption_, frames_->checkedAction()->text());
    else if (settings.viewMode == ViewMode::Anaglyph && anaglyphColors_->checkedAction()) {
        // The method only where it is not the start value, which the line has always shown alone.
        const QAction* method = anaglyphMethods_->checkedAction();
        view = settings.anaglyphMethod == AnaglyphMethod::Grey || !method
                   ? QStringLiteral("%1 (%2)").arg(view, anaglyphColors_->checkedAction()->text())
                   : tr("%1 (%2、%3)").arg(view, anaglyphColors_->checkedAction()->text(), method->text());
    }
    // A tenth of a per cent where a fitted zoom is small.
    const double percent = zoom * 100;
    const QString shown =
        percent >= 10 ? QString::number(std::lround(percent)) : QString::number(percent, 'f', 1);
    const QSize size = view_.size();
    imageInfo_->setText(withJapaneseLineBreaks(
        tr("%1 × %2 ピクセル、%3、%4%").arg(size.width()).arg(size.height()).arg(view, shown)));
    imageInfo_->show();
}

void PreviewWindow::addSeparator()
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
}

void PreviewWindow::showChecks()
{
    const int mode = static_cast<int>(model_.settings().viewMode);
    for (QAction* action : viewModes_->actions())
        action->setChecked(action->data().toInt() == mode);
    const int colors = static_cast<int>(model_.settings().anaglyph);
    for (QAction* action : anaglyphColors_->actions())
        action->setChecked(action->data().toInt() == colors);
    const int method = static_cast<int>(model_.settings().anaglyphMethod);
    for (QAction* action : anaglyphMethods_->actions())
        action->setChecked(action->data().toInt() == method);
    // A frame is marked only while the frame view shows it.
    const bool frameShown = model_.settings().viewMode == ViewMode::Frame;
    for (QAction* action : frames_->actions())
        action->setChecked(frameShown && frameEntry(static_cast<std::size_t>(action->data().toInt())) ==
                                             model_.settings().frame);
    depthLevels_->setChecked(model_.settings().depth == DepthSyntax::Levels);
    swapEyes_->setChecked(model_.settings().swapEyes);
    transparent_->setChecked(model_.settings().transparent);
    for (QAction* action : printWidths_->actions())
        action->setChecked(action->data().toInt() == model_.settings().printWidthMm);
    const AutostereogramSettings& autostereogram = model_.settings().autostereogram;
    for (QAction* action : periods_->actions())
        action->setChecked(action->data().toInt() == autostereogram.period);
    randomDots_->setChecked(autostereogram.pattern.empty());
    patternDots_->setChecked(!autostereogram.pattern.empty());
    guides_->setChecked(autostereogram.guides);
    showChoiceIn(otherViewsEntry_, otherViewsCaption_, viewModes_->checkedAction(), otherViewsEntry_->menu());
    showChoiceIn(framesEntry_, framesCaption_, frames_->checkedAction(), framesEntry_->menu());
}

void PreviewWindow::copyImage()
{
    // Rendered afresh from the model rather than taken from the surface, which a failed render leaves
    // holding an earlier image.
    QGuiApplication::clipboard()->setImage(paintViewInBands(model_.job(), Banding{}));
}

void PreviewWindow::exportImage()
{
    // The dialogs stand over the window the shortcut was pressed in, the main window's as well.
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    // Declining to replace a file goes back to the dialog for another name, as a save dialog's own
    // question does; only cancelling the dialog ends the export.
    for (;;) {
        const std::optional<ExportDialogState> chosen = dialogs_.pickExportFile(owner, exportState_);
        if (!chosen)
            return;
        const ExportTarget target = exportTarget(chosen->fileName, chosen->filterIndex);
        // The next dialog starts at the file this one names, with the extension it was given.
        exportState_ = {target.path, chosen->filterIndex};
        // A folder is not asked about: writing fails on it with the writer's own message.
        const QFileInfo existing(target.path);
        if (!existing.exists() || existing.isDir() || dialogs_.confirmReplace(owner, target.path)) {
            // The screen's pixels per inch, at which the font's points became the image's pixels.
            writes_.write(owner, model_.job(), target.format, QFile::encodeName(target.path).toStdString(),
                          screenPixelsPerInch());
            return;
        }
    }
}

void PreviewWindow::toggle(const QRect& keepClear)
{
    // A minimised window is shown as far as the toolkit goes, yet the user cannot see it: the button
    // brings it back, as it was before, rather than hiding it.
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
        return;
    }
    if (isVisible()) {
        hide();
        return;
    }
    render();
    keepOnScreen(*this, keepClear);
    show();
    raise();
    // A frame view loaded from the settings file opens on its text, as choosing it does.
    if (!shownBefore_ && model_.settings().viewMode == ViewMode::Frame)
        showTextStart();
    shownBefore_ = true;
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

} // namespace dovrik
