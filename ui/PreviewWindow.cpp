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
      surface_(ScalePixels(initialImageWidth), ScalePixels(initialImageHeight))
{
    setWindowTitle(QStringLiteral("プレビュー"));
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    move(ScalePixels(542), ScalePixels(110));
    resize(ScalePixels(411), ScalePixels(447));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox1->setLineWidth(2);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img = new ImageView(surface_);
    ScrollBox1->setWidget(img);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    Guarded([this] { FormCreate(); });
    // Hidden, the window renders nothing; showing it renders first.
    connect(&model_, &RenderModel::Changed, this, [this] {
        if (isVisible())
            Guarded([this] { PreviewText(); });
    });
}

void PreviewWindow::FormCreate()
{
    // A first picture in the render font and background colour; every showing and every save
    // renders before anything of it is seen.
    surface_.SetFont(model_.Settings().Font);
    surface_.SetBrushColor(model_.Settings().BGColor);
    surface_.Rectangle(0, 0, surface_.BitmapWidth() - 1, surface_.BitmapHeight() - 1);
    img->PictureChanged();
}

void PreviewWindow::PreviewText()
{
    PaintStereoPair(model_.Settings(), surface_);
    img->PictureChanged();
}

void PreviewWindow::Toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    PreviewText();
    show();
    raise();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

} // namespace dovrik
