#include "PreviewWindow.h"

#include "ErrorBox.h"
#include "ImageView.h"
#include "PaintStereoPair.h"
#include "RenderModel.h"
#include "WindowScale.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dovrik {

namespace {

// The image control's size when the window is created, before the first render.
constexpr int initialImageWidth = 407;
constexpr int initialImageHeight = 443;

} // namespace

PreviewWindow::PreviewWindow(const RenderModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model),
      surface_(scalePixels(initialImageWidth), scalePixels(initialImageHeight))
{
    setWindowTitle(QStringLiteral("プレビュー"));
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    move(scalePixels(542), scalePixels(110));
    resize(scalePixels(411), scalePixels(447));

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrollArea->setLineWidth(2);
    scrollArea->setWidgetResizable(false);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imageView_ = new ImageView(surface_);
    imageView_->setObjectName(QStringLiteral("imageView"));
    scrollArea->setWidget(imageView_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    // A first picture in the render font and background colour; every showing and every save
    // renders before anything of it is seen.
    guarded([this] {
        surface_.setFont(model_.settings().font);
        surface_.setBrushColor(model_.settings().bgColor);
        surface_.rectangle(0, 0, surface_.bitmapWidth() - 1, surface_.bitmapHeight() - 1);
        imageView_->pictureChanged();
    });
    // Hidden, the window renders nothing; showing it renders first.
    connect(&model_, &RenderModel::changed, this, [this] {
        if (isVisible())
            guarded([this] { render(); });
    });
}

void PreviewWindow::render()
{
    PaintStereoPair(model_.settings(), surface_);
    imageView_->pictureChanged();
}

void PreviewWindow::toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    render();
    show();
    raise();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

} // namespace dovrik
