#include "ui/PreviewWindow.h"

#include "render/PaintStereoPair.h"
#include "ui/ErrorBox.h"
#include "ui/ImageView.h"
#include "ui/MainWindow.h"
#include "ui/WindowScale.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmPreview* frmPreview = nullptr;

namespace {

// The image control's size when the window is created, before the first render.
constexpr int initialImageWidth = 407;
constexpr int initialImageHeight = 443;

} // namespace

TfrmPreview::TfrmPreview(QWidget* parent)
    : QWidget(parent, Qt::Window), surface_(ScalePixels(initialImageWidth), ScalePixels(initialImageHeight))
{
    frmPreview = this;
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
    img = new TImageView(surface_);
    ScrollBox1->setWidget(img);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    Guarded([this] { FormCreate(); });
}

TfrmPreview::~TfrmPreview()
{
    frmPreview = nullptr;
}

void TfrmPreview::FormCreate()
{
    // A first picture in the render font and background colour; every showing and every save
    // renders before anything of it is seen.
    surface_.SetFont(frmDovrik->RenderFont());
    surface_.SetBrushColor(frmDovrik->BackgroundColor());
    surface_.Rectangle(0, 0, surface_.BitmapWidth() - 1, surface_.BitmapHeight() - 1);
    img->PictureChanged();
}

void TfrmPreview::PreviewText()
{
    PaintStereoPair(frmDovrik->CurrentRenderSettings(), surface_);
    img->PictureChanged();
}

void TfrmPreview::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
