// The preview window: the rendered image in a scroll area ("scrollArea", holding the image view
// "imageView"), a view of the model of what a render reads. While it is shown, it lays out every
// change of the model in the model's view mode, and paints only the part of the image in sight.
// Its context menu (a right click anywhere in it, the scroll bars too, the Menu key or Shift+F10) sets
// the model's view mode ("parallelAction", "crossAction", "anaglyphAction", the other views and the
// frames for 3D screens in submenus, whose entries name the view or frame shown from among theirs),
// the anaglyph's colours and the depth syntax, the only things of the model the window edits; it
// copies the image ("copyAction", Ctrl+C) and exports it ("exportAction", Ctrl+E), and opens and
// saves the text ("openTextAction", "saveTextAction"). Its zoom submenu
// ("zoomMenu") enlarges ("zoomInAction", Ctrl++ or Ctrl+=), shrinks ("zoomOutAction", Ctrl+-),
// goes back to one image pixel a device pixel ("actualSizeAction", Ctrl+0) and fits the image in the
// window ("fitAction"); Ctrl with the mouse wheel zooms too. The zoom starts at 1:1 each run and
// changes what the window shows alone. A frame too small for an
// eye's picture is said in a line below the image ("notice"), where it does not interrupt the
// typing that made the picture grow. Above it a line ("imageInfo") gives the image's size, the view
// and the zoom whenever the window shows something other than the parallel pair at 1:1, the one
// view it shows with no line below.
#pragma once

#include "Dialogs.h"
#include "PreviewPicture.h"

#include <QWidget>

class QAction;
class QActionGroup;
class QLabel;
class QScrollArea;

namespace dovrik {

class RenderModel;
class ImageView;
class ImageWrites;
class TextFiles;
struct ViewRow;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Every dialog and error box goes through dialogs, which outlive the window, as the model does.
    // The exported file goes through writes, whose busy state the export follows.
    // Text files open and save through texts.
    PreviewWindow(RenderModel& model, UserDialogs& dialogs, ImageWrites& writes, TextFiles& texts,
                  QWidget* parent = nullptr);

    // Hides a shown window; renders and shows a hidden one, where and as large as it was last, moved
    // and shrunk into the screen where it would stand outside it, and beside keepClear (the main
    // window's frame) where it would cover it; restores and raises a minimised one.
    void toggle(const QRect& keepClear = {});

    // What the window shows, laid out and painted in parts.
    PreviewPicture& view() { return view_; }

    // Copying and exporting the image, whose shortcuts another window may take on too; they render
    // from the model, whether the preview is shown or not.
    QList<QAction*> imageActions() const { return {copyAction_, exportAction_}; }

protected:
    // Closing only hides the window; it keeps its place, size and image.
    void closeEvent(QCloseEvent* event) override;
    // Ctrl with the wheel over the image zooms instead of scrolling; a fitted image follows the room
    // it has.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    // Lays the model out and shows the new image.
    void render();
    void addSeparator();
    void addFrameMenu(const ViewRow& row);
    void addZoomMenu();
    // The autostereograms' period, dots or pattern file and guide dots.
    void addAutostereogramMenu();
    // The width the exported and saved pictures print at.
    void addPrintWidthMenu();
    // The next zoom step up (direction 1) or down (-1) from the zoom shown.
    void stepZoom(int direction);
    // Shows the image at zoom, keeping the point in the middle of the window where it is; fitting
    // keeps the image fitted in the window as it and the window change.
    void setZoom(double zoom, bool fitting);
    // The zoom at which the whole image fits in the window.
    double fitZoom() const;
    // Opens the context menu as the Menu key does.
    void openMenuFromKeyboard();
    // Scrolls to where the text begins: in a frame, the left eye's picture rather than a corner of
    // the page.
    void showTextStart();
    // Puts the check marks on the model's view mode, anaglyph colours, frame and depth syntax.
    void showChecks();
    // The line of the image's size, view and zoom, shown or hidden as the view and zoom say.
    void showImageInfo();
    // What to say below the image when an autostereogram of the text shows nothing: none of it
    // leaves the page. Empty otherwise.
    QString flatTextNotice() const;
    // What to say below the image when the print width set prints a pair seen in parallel too wide
    // for the eyes to fuse. Empty otherwise.
    QString printNotice() const;
    // The line below the image that says why it shows what it shows; hidden when text is empty.
    void showNotice(const QString& text);
    // Puts the image of the model in its view mode on the clipboard.
    void copyImage();
    // Asks for a file and a format and writes the image of the model there.
    void exportImage();

    RenderModel& model_;
    UserDialogs& dialogs_;
    ImageWrites& writes_;
    TextFiles& texts_;
    PreviewPicture view_;
    QScrollArea* scrollArea_ = nullptr;
    ImageView* imageView_ = nullptr;
    QActionGroup* viewModes_ = nullptr;
    QActionGroup* anaglyphColors_ = nullptr;
    QActionGroup* anaglyphMethods_ = nullptr;
    QActionGroup* frames_ = nullptr;
    QActionGroup* periods_ = nullptr;
    QAction* randomDots_ = nullptr;
    QAction* patternDots_ = nullptr;
    QAction* guides_ = nullptr;
    QAction* swapEyes_ = nullptr;
    QActionGroup* printWidths_ = nullptr;
    QAction* transparent_ = nullptr;
    // The frame too small for its eye, the pattern file that cannot be read, the text all on the page.
    QLabel* notice_ = nullptr;
    QLabel* imageInfo_ = nullptr;
    QAction* depthLevels_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    // The submenus' entries and their captions without the choice shown.
    QAction* otherViewsEntry_ = nullptr;
    QAction* framesEntry_ = nullptr;
    QString otherViewsCaption_;
    QString framesCaption_;
    QAction* fitAction_ = nullptr;
    bool fitting_ = false;
    // The wheel's turn not yet taken as zoom steps, in eighths of a degree.
    int wheelTurn_ = 0;
    bool shownBefore_ = false;
    // The export dialog's name and filter, kept for the run.
    ExportDialogState exportState_;
};

} // namespace dovrik
