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

    scrollBox1 = new QScrollArea(this);
    scrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    scrollBox1->setLineWidth(2);
    scrollBox1->setWidgetResizable(false);
    scrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img = new ImageView(surface_);
    scrollBox1->setWidget(img);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox1);

    guarded([this] { formCreate(); });
    // Hidden, the window renders nothing; showing it renders first.
    connect(&model_, &RenderModel::changed, this, [this] {
        if (isVisible())
            guarded([this] { previewText(); });
    });
}

void PreviewWindow::formCreate()
{
    // A first picture in the render font and background colour; every showing and every save
    // renders before anything of it is seen.
    surface_.setFont(model_.settings().font);
    surface_.setBrushColor(model_.settings().bgColor);
    surface_.rectangle(0, 0, surface_.bitmapWidth() - 1, surface_.bitmapHeight() - 1);
    img->pictureChanged();
}

void PreviewWindow::previewText()
{
    PaintStereoPair(model_.settings(), surface_);
    img->pictureChanged();
}

void PreviewWindow::toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    previewText();
    show();
    raise();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

} // namespace dovrik
