/*
 * Builds a font dialog whose edit boxes, lists and combo boxes are kept in step, and turns what
 * they show into a FontDescription. The constructor creates and connects the controls, then loads
 * the opening font into them. From then on a change by the user runs a handler that adjusts the
 * partner controls and ends in updateSample, which redraws the sample and decides whether OK is
 * enabled. The result is not stored: selectedFont gathers the controls into a FontChoice and lays
 * it over the opening font, which stays unchanged as the base.
 */
#include "FontPicker.h"

#include "FontMatcher.h"
#include "FontSize.h"
#include "ImageSizeLimit.h"
#include "LayoutFields.h"
#include "PairLayout.h"
#include "SystemColors.h"
#include "WindowScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <limits>

namespace dovrik {

namespace {

// The name is the untranslated key; tr() looks it up when the colour box is filled, in the context
// given in the table below.
struct NamedColor {
    Color color;
    const char* name;
};

const NamedColor BasicColors[] = {
    {Color::rgb(0, 0, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "黒")},         {Color::rgb(128, 0, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "栗色")},
    {Color::rgb(0, 128, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "緑")},       {Color::rgb(128, 128, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "オリーブ")},
    {Color::rgb(0, 0, 128), QT_TRANSLATE_NOOP("dovrik::FontPicker", "紺")},       {Color::rgb(128, 0, 128), QT_TRANSLATE_NOOP("dovrik::FontPicker", "紫")},
    {Color::rgb(0, 128, 128), QT_TRANSLATE_NOOP("dovrik::FontPicker", "緑青")},   {Color::rgb(128, 128, 128), QT_TRANSLATE_NOOP("dovrik::FontPicker", "灰色")},
    {Color::rgb(192, 192, 192), QT_TRANSLATE_NOOP("dovrik::FontPicker", "銀色")}, {Color::rgb(255, 0, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "赤")},
    {Color::rgb(0, 255, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "黄緑")},     {Color::rgb(255, 255, 0), QT_TRANSLATE_NOOP("dovrik::FontPicker", "黄")},
    {Color::rgb(0, 0, 255), QT_TRANSLATE_NOOP("dovrik::FontPicker", "青")},       {Color::rgb(255, 0, 255), QT_TRANSLATE_NOOP("dovrik::FontPicker", "赤紫")},
    {Color::rgb(0, 255, 255), QT_TRANSLATE_NOOP("dovrik::FontPicker", "水色")},   {Color::rgb(255, 255, 255), QT_TRANSLATE_NOOP("dovrik::FontPicker", "白")},
};

// Several entries share one writing system, so the charset, not the system, identifies an entry.
struct Script {
    std::uint8_t charset;
    const char* name;
    // Any marks a character set with no writing system of its own: offered only while current.
    QFontDatabase::WritingSystem system;
};

// Turkish, Baltic and Central European are Latin code pages; Qt knows them all as Latin.
const Script Scripts[] = {
    {0, QT_TRANSLATE_NOOP("dovrik::FontPicker", "欧文"), QFontDatabase::Latin},
    {128, QT_TRANSLATE_NOOP("dovrik::FontPicker", "日本語"), QFontDatabase::Japanese},
    {129, QT_TRANSLATE_NOOP("dovrik::FontPicker", "ハングル"), QFontDatabase::Korean},
    {134, QT_TRANSLATE_NOOP("dovrik::FontPicker", "簡体中国語"), QFontDatabase::SimplifiedChinese},
    {136, QT_TRANSLATE_NOOP("dovrik::FontPicker", "繁体中国語"), QFontDatabase::TraditionalChinese},
    {161, QT_TRANSLATE_NOOP("dovrik::FontPicker", "ギリシャ語"), QFontDatabase::Greek},
    {162, QT_TRANSLATE_NOOP("dovrik::FontPicker", "トルコ語"), QFontDatabase::Latin},
    {163, QT_TRANSLATE_NOOP("dovrik::FontPicker", "ベトナム語"), QFontDatabase::Vietnamese},
    {177, QT_TRANSLATE_NOOP("dovrik::FontPicker", "ヘブライ語"), QFontDatabase::Hebrew},
    {178, QT_TRANSLATE_NOOP("dovrik::FontPicker", "アラビア語"), QFontDatabase::Arabic},
    {186, QT_TRANSLATE_NOOP("dovrik::FontPicker", "バルト言語"), QFontDatabase::Latin},
    {204, QT_TRANSLATE_NOOP("dovrik::FontPicker", "キリル"), QFontDatabase::Cyrillic},
    {222, QT_TRANSLATE_NOOP("dovrik::FontPicker", "タイ語"), QFontDatabase::Thai},
    {238, QT_TRANSLATE_NOOP("dovrik::FontPicker", "中欧"), QFontDatabase::Latin},
    {2, QT_TRANSLATE_NOOP("dovrik::FontPicker", "シンボル"), QFontDatabase::Symbol},
    {255, QT_TRANSLATE_NOOP("dovrik::FontPicker", "OEM"), QFontDatabase::Any},
};

// The row number is a sum: italic adds 1 and bold adds 2, so bold italic is row 3. loadInitialFont
// builds the row this way and currentChoice takes it apart again, so the order of the names is
// bound to both.
const char* const StyleNames[] = {QT_TRANSLATE_NOOP("dovrik::FontPicker", "標準"), QT_TRANSLATE_NOOP("dovrik::FontPicker", "斜体"),
                                   QT_TRANSLATE_NOOP("dovrik::FontPicker", "太字"), QT_TRANSLATE_NOOP("dovrik::FontPicker", "太字 斜体")};
constexpr int ItalicRow = 1;
constexpr int BoldRow = 2;

// These are shortcuts: the size box also takes whole numbers between and beyond them, from 1 up to
// maxFontPoints().
const int ListedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The tallest line pitch P that can still make an image; a taller font could only give refused
// images. The narrowest image is that of every number field at its minimum; with one line (an empty
// text) it is P rows taller than its margins, and P may have the rows the size limit leaves at that
// width: 53,687,089 when the narrowest image is 5 pixels wide.
std::int64_t tallestLinePitch()
{
    // The fields are set through their member pointers, so a field added to LayoutFields counts
    // here without a change to this loop.
    RenderSettings narrowest;
    for (const LayoutField& field : LayoutFields)
        narrowest.*field.member = field.min;
    // The height is zeroed so that the pair's height holds the margins without a text row, which
    // is what the subtraction below takes off.
    narrowest.font.height = 0;
    const PixelSize pitchless = pairGeometry(narrowest, 1).pair;
    return tallestImageHeight(pitchless.width) - pitchless.height;
}

// A font can carry a character set that no table entry covers; it still gets a readable name, such
// as "その他 (200)" for an unlisted 200.
QString scriptName(std::uint8_t charset)
{
    for (const Script& script : Scripts) {
        if (script.charset == charset)
            return FontPicker::tr(script.name);
    }
    if (charset == DefaultCharset)
        return FontPicker::tr("既定");
    return FontPicker::tr("その他 (%1)").arg(charset);
}

// The pixmap has the size set as the colour box's icon size, so the two belong together. A system
// colour is drawn with the value it resolves to now.
QIcon swatch(Color color)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(resolveColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // An outline drawn with this pen reaches one pixel past the rectangle's width and height, so
    // the rectangle is shrunk to 23 by 11 to keep the right and bottom edges inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Qt names a family that several foundries make once for each, as "C059 [UKWN]". Settings and the
// font matcher know faces by family alone, and Qt draws a plain family from any of its foundries.
QStringList plainFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // Private families are meant for the system's own use and are not offered as a choice.
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // For "C059 [UKWN]" the bracket is at 5, and the text before it, trimmed, gives "C059". A
        // name that begins with "[" is kept whole, since cutting it there would leave nothing.
        const qsizetype foundry = family.indexOf(u'[');
        families.append(foundry > 0 && family.endsWith(u']') ? family.left(foundry).trimmed() : family);
    }
    // Once the foundries are cut off, several entries can have the same name; the first one stays,
    // so the order of the list does not change.
    families.removeDuplicates();
    return families;
}

// The names are compared as QString because ignoring case in the bytes of UTF-8 text would miss
// letters outside ASCII.
bool sameFace(const std::string& left, const std::string& right)
{
    return QString::fromStdString(left).compare(QString::fromStdString(right), Qt::CaseInsensitive) == 0;
}

// The size in points a dialog shows for a height. A cell height (positive) or the default (0) is
// turned into the em height the font matcher would draw it with first.
std::int32_t pointsFor(const FontDescription& font, std::int32_t pixelsPerInch)
{
    // A negative height is already an em height and passes unchanged. The lower limit of 1 keeps a
    // very small font inside the range of the size box, whose validator starts there.
    std::int32_t emHeight = font.height;
    if (emHeight >= 0)
        emHeight = -matchFont(font).pixelSize();
    return std::max(heightToPoints(emHeight, pixelsPerInch), std::int32_t{1});
}

} // namespace

FontDescription applyFontChoice(const FontDescription& initial, const FontChoice& choice,
                                std::int32_t pixelsPerInch)
{
    // Starting from a copy of the opening font keeps whatever the choice does not cover. The
    // height, by contrast, is rebuilt from whole points whether or not the size was touched.
    FontDescription font = initial;
    font.name = choice.face;
    font.height = pointsToHeight(choice.points, pixelsPerInch);

    font.style.set(FontStyle::Bold, choice.weight > 400);
    font.style.set(FontStyle::Italic, choice.italic);
    font.style.set(FontStyle::Underline, choice.underline);
    font.style.set(FontStyle::StrikeOut, choice.strikeOut);

    if (choice.colorPicked)
        font.color = choice.color;
    // Case does not count here: choosing "Arial" when the font says "arial" is no change of face
    // and leaves the character set alone.
    if (choice.scriptPicked || !sameFace(initial.name, choice.face))
        font.charset = choice.charset;
    return font;
}

// The "- 1" makes the bound strict. With a tallest pitch of 100 at 108 pixels per inch, 67 points
// would be exactly 100.5 pixels and round up to 101, so the result is 7235 / 108 = 66. The
// resolution must be positive, as it is the divisor.
std::int32_t maxFontPoints(std::int32_t pixelsPerInch)
{
    // The pitch is points × pixelsPerInch / 72 rounded to the nearest pixel, so the largest size is
    // the last one below (tallest pitch + 1/2) × 72 / pixelsPerInch.
    const std::int64_t points = ((2 * tallestLinePitch() + 1) * 36 - 1) / pixelsPerInch;
    // The product needs 64 bits at any resolution: a pitch of 53,687,089 gives 3,865,470,443
    // before the division. At one pixel per inch the quotient would be just as large, hence the
    // limit before the cast.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(points, std::numeric_limits<std::int32_t>::max()));
}

FontPicker::FontPicker(const FontDescription& initial, std::int32_t pixelsPerInch, QWidget* parent)
    : QDialog(parent), initial_(initial), pixelsPerInch_(pixelsPerInch)
{
    setWindowTitle(tr("フォント"));
    // The signals are connected before the font is loaded, so loading runs some of the handlers
    // too. Those reach updateSample, which builds no font until the script box has an entry.
    buildControls();
    loadInitialFont();
}

// The resolution must already be stored when this runs, because the range of the size box depends
// on it. The widgets belong to the dialog through their parents, so the member pointers own
// nothing.
void FontPicker::buildControls()
{
    faceEdit_ = new QLineEdit(this);
    faceEdit_->setObjectName(QStringLiteral("faceEdit"));
    faceList_ = new QListWidget(this);
    faceList_->setObjectName(QStringLiteral("faceList"));
    faceList_->addItems(plainFamilies());

    styleEdit_ = new QLineEdit(this);
    // The style box merely repeats the name of the selected row. It takes no focus, so the style
    // label's shortcut leads to the list instead.
    styleEdit_->setReadOnly(true);
    styleEdit_->setFocusPolicy(Qt::NoFocus);
    styleList_ = new QListWidget(this);
    styleList_->setObjectName(QStringLiteral("styleList"));
    for (int row = 0; row < static_cast<int>(std::size(StyleNames)); ++row) {
        // Naming the list as parent both appends the item and hands over its ownership, so no
        // addItem() call may follow.
        auto* item = new QListWidgetItem(tr(StyleNames[row]), styleList_);
        QFont font = item->font();
        font.setItalic(row == ItalicRow || row == BoldRow + ItalicRow);
        font.setBold(row >= BoldRow);
        item->setFont(font);
    }

    sizeEdit_ = new QLineEdit(this);
    sizeEdit_->setObjectName(QStringLiteral("sizeEdit"));
    // This range is what hasAcceptableInput() checks in sizeEdited and updateSample. An empty box
    // or a 0 can occur while typing but is not acceptable, so OK stays disabled until a size in
    // range is there.
    sizeEdit_->setValidator(new QIntValidator(1, maxFontPoints(pixelsPerInch_), sizeEdit_));
    sizeList_ = new QListWidget(this);
    sizeList_->setObjectName(QStringLiteral("sizeList"));
    for (int size : ListedSizes)
        sizeList_->addItem(QString::number(size));

    for (QListWidget* list : {faceList_, styleList_, sizeList_}) {
        list->setMinimumHeight(150);
        // Tab passes the lists by; from the face and size boxes they are driven with the arrow
        // keys through eventFilter.
        list->setFocusPolicy(Qt::ClickFocus);
    }
    faceList_->setMinimumWidth(200);
    styleList_->setFixedWidth(110);
    sizeList_->setFixedWidth(64);
    styleEdit_->setFixedWidth(110);
    sizeEdit_->setFixedWidth(64);

    auto* faceLabel = new QLabel(tr("フォント名(&F):"), this);
    faceLabel->setBuddy(faceEdit_);
    auto* styleLabel = new QLabel(tr("スタイル(&Y):"), this);
    styleLabel->setBuddy(styleList_);
    auto* sizeLabel = new QLabel(tr("サイズ(&S):"), this);
    sizeLabel->setBuddy(sizeEdit_);

    auto* effects = new QGroupBox(tr("効果"), this);
    strikeOutBox_ = new QCheckBox(tr("取り消し線(&K)"), effects);
    strikeOutBox_->setObjectName(QStringLiteral("strikeOut"));
    underlineBox_ = new QCheckBox(tr("下線(&U)"), effects);
    underlineBox_->setObjectName(QStringLiteral("underline"));
    colorBox_ = new QComboBox(effects);
    colorBox_->setObjectName(QStringLiteral("colorBox"));
    colorBox_->setIconSize(QSize(24, 12));
    // The items carry their Color as data. selectColor searches by it and currentChoice reads it
    // back, so neither depends on the row or on the translated name.
    for (const NamedColor& entry : BasicColors)
        colorBox_->addItem(swatch(entry.color), tr(entry.name),
                           QVariant::fromValue(entry.color));
    auto* colorLabel = new QLabel(tr("色(&C):"), effects);
    colorLabel->setBuddy(colorBox_);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOutBox_);
    effectsLayout->addWidget(underlineBox_);
    effectsLayout->addSpacing(4);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(colorBox_);
    effectsLayout->addStretch();

    auto* sampleGroup = new QGroupBox(tr("サンプル"), this);
    sample_ = new QLabel(QStringLiteral("AaBbYyZz\nAaあぁアァ亜宇"), sampleGroup);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setAlignment(Qt::AlignCenter);
    // A fixed box keeps the dialog still while sizes change; large sizes are clipped, not grown.
    sample_->setFixedHeight(72);
    sample_->setMinimumWidth(180);
    // Ignoring the width hint keeps a large sample font from widening the dialog, which its layout
    // holds at the size hint; the minimum width above is what counts.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* sampleLayout = new QVBoxLayout(sampleGroup);
    sampleLayout->addWidget(sample_);

    scriptBox_ = new QComboBox(this);
    scriptBox_->setObjectName(QStringLiteral("scriptBox"));
    auto* scriptLabel = new QLabel(tr("文字セット(&R):"), this);
    scriptLabel->setBuddy(scriptBox_);
    auto* scriptColumn = new QVBoxLayout;
    scriptColumn->addWidget(sampleGroup);
    scriptColumn->addWidget(scriptLabel);
    scriptColumn->addWidget(scriptBox_);
    scriptColumn->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setVerticalSpacing(4);
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(faceEdit_, 1, 0);
    grid->addWidget(styleEdit_, 1, 1);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(faceList_, 2, 0);
    grid->addWidget(styleList_, 2, 1);
    grid->addWidget(sizeList_, 2, 2);
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(effects, 4, 0);
    grid->addLayout(scriptColumn, 4, 1, 1, 2);
    grid->setRowMinimumHeight(5, 8);
    grid->addWidget(buttons, 6, 0, 1, 3);

    faceEdit_->installEventFilter(this);
    sizeEdit_->installEventFilter(this);

    // textEdited is emitted for typing but not for setText(), so the handlers can write into the
    // boxes without starting each other in a circle. The size box below is connected the same way.
    connect(faceEdit_, &QLineEdit::textEdited, this, &FontPicker::faceEdited);
    connect(faceList_, &QListWidget::currentItemChanged, this, &FontPicker::faceItemChanged);
    // The face that a Windows name is drawn with opens selected, so a click on it changes no
    // current item and must take the face itself.
    connect(faceList_, &QListWidget::itemClicked, this, &FontPicker::faceItemChanged);
    connect(styleList_, &QListWidget::currentRowChanged, this, [this](int row) {
        styleEdit_->setText(row >= 0 ? styleList_->item(row)->text() : QString());
        updateSample();
    });
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontPicker::sizeEdited);
    connect(sizeList_, &QListWidget::currentItemChanged, this, &FontPicker::sizeItemChanged);
    connect(strikeOutBox_, &QCheckBox::toggled, this, &FontPicker::updateSample);
    connect(underlineBox_, &QCheckBox::toggled, this, &FontPicker::updateSample);
    // Only the user's own pick counts: showing the opening colour or script must not make the
    // font take it, or a system colour would turn into the RGB value it has today.
    connect(colorBox_, &QComboBox::activated, this, [this] {
        colorPicked_ = true;
        updateSample();
    });
    connect(scriptBox_, &QComboBox::activated, this, [this] {
        scriptPicked_ = true;
        updateSample();
    });
}

void FontPicker::loadInitialFont()
{
    // The face goes in first, since fillScripts and updateSample read it from the box.
    faceEdit_->setText(QString::fromStdString(initial_.name));
    // A Windows face that this system lacks selects the face it is drawn with, while the box keeps
    // its name: confirming then keeps the name, and the character set with it.
    for (const QString& family : familiesFor(initial_.name, initial_.charset)) {
        const QList<QListWidgetItem*> matches = faceList_->findItems(family, Qt::MatchFixedString);
        if (!matches.isEmpty()) {
            // Unblocked, the selection would run faceItemChanged, which would replace the font's
            // own name in the box with that of the face it is drawn with.
            const QSignalBlocker blocker(faceList_);
            faceList_->setCurrentItem(matches.first());
            faceList_->scrollToItem(matches.first(), QAbstractItemView::PositionAtTop);
            break;
        }
    }

    const int styleRow = (initial_.style.test(FontStyle::Bold) ? BoldRow : 0) +
                         (initial_.style.test(FontStyle::Italic) ? ItalicRow : 0);
    // A newly filled list has no current row, so even row 0 is a change, and its signal fills the
    // style box.
    styleList_->setCurrentRow(styleRow);

    // The size is stored directly because sizeEdited takes over only what the validator accepts.
    // An opening size above the maximum is thus still shown and kept, with OK disabled. sizeEdited
    // is called by hand, as setText() does not emit textEdited.
    points_ = pointsFor(initial_, pixelsPerInch_);
    sizeEdit_->setText(QString::number(points_));
    sizeEdited(sizeEdit_->text());

    strikeOutBox_->setChecked(initial_.style.test(FontStyle::StrikeOut));
    underlineBox_->setChecked(initial_.style.test(FontStyle::Underline));
    selectColor(initial_.color);

    // fillScripts takes the character set to keep from the current item, so the box needs one
    // before the first call. An item added to an empty combo box becomes current; without it the
    // set would read as 0.
    scriptBox_->addItem(scriptName(initial_.charset), initial_.charset);
    fillScripts();
    updateSample();
}

// A system colour that is black now shows as the first listed colour, while one that resolves to
// (240, 240, 240) matches none of the sixteen and gets an item of its own.
void FontPicker::selectColor(Color color)
{
    // A system colour shows as the listed colour it stands for now. Showing it picks nothing, so
    // the font keeps the system colour unless the user picks one.
    Color listed = color;
    if (color.isSystem()) {
        const QColor now = resolveColor(color);
        listed = Color::rgb(now.red(), now.green(), now.blue());
    }
    int index = colorBox_->findData(QVariant::fromValue(listed));
    if (index < 0) {
        // The extra item carries the colour as it was given, not its resolved value, so a system
        // colour remains one even if the user picks this item.
        colorBox_->addItem(swatch(color), tr("カスタム"), QVariant::fromValue(color));
        index = colorBox_->count() - 1;
    }
    // Setting the index from code does not emit activated, so colorPicked_ stays false.
    colorBox_->setCurrentIndex(index);
}

bool FontPicker::eventFilter(QObject* watched, QEvent* event)
{
    // As in the system's font dialog, the arrow keys in a box walk the list beneath it.
    if (event->type() == QEvent::KeyPress && (watched == faceEdit_ || watched == sizeEdit_)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            QListWidget* list = watched == faceEdit_ ? faceList_ : sizeList_;
            QCoreApplication::sendEvent(list, event);
            // The list has already handled the key, and a new current item has updated the box
            // through its signal. Returning true keeps the box from acting on the same key as
            // well.
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontPicker::faceEdited(const QString& text)
{
    // Rows that do not contain the typed text are hidden: "goth" leaves "MS Gothic" visible. An
    // empty box matches all rows and so brings the full list back.
    const QString filter = text.trimmed();
    QListWidgetItem* exact = nullptr;
    for (int row = 0; row < faceList_->count(); ++row) {
        QListWidgetItem* item = faceList_->item(row);
        item->setHidden(!item->text().contains(filter, Qt::CaseInsensitive));
        if (exact == nullptr && item->text().compare(filter, Qt::CaseInsensitive) == 0)
            exact = item;
    }
    {
        // The list follows the typing without writing back into the box under the cursor.
        const QSignalBlocker blocker(faceList_);
        // Without an exact match the current item is cleared, so that no face stays marked that
        // the box does not name.
        faceList_->setCurrentItem(exact);
        if (exact != nullptr)
            faceList_->scrollToItem(exact);
    }
    fillScripts();
    updateSample();
}

// A click on another row arrives twice, once as the new current item and once as the click; the
// second pass writes the same values again.
void FontPicker::faceItemChanged(QListWidgetItem* item)
{
    // The signal passes null when the list is left without a current item; the text in the box
    // then stands.
    if (item == nullptr)
        return;
    // This does not run faceEdited, so the rows hidden by earlier typing stay hidden.
    faceEdit_->setText(item->text());
    fillScripts();
    updateSample();
}

void FontPicker::sizeEdited(const QString& text)
{
    bool ok = false;
    const int points = text.toInt(&ok);
    // While the text is empty or out of range the last good size stays in points_, so the sample
    // can still be drawn.
    if (sizeEdit_->hasAcceptableInput())
        points_ = points;
    // The search uses the parsed number rather than the text, so "012" finds the row "12".
    const QList<QListWidgetItem*> matches =
        ok ? sizeList_->findItems(QString::number(points), Qt::MatchExactly) : QList<QListWidgetItem*>();
    {
        // Unblocked, selecting the row would run sizeItemChanged and rewrite the box while the
        // user types, turning "012" into "12".
        const QSignalBlocker blocker(sizeList_);
        sizeList_->setCurrentItem(matches.isEmpty() ? nullptr : matches.first());
        if (!matches.isEmpty())
            sizeList_->scrollToItem(matches.first());
    }
    updateSample();
}

void FontPicker::sizeItemChanged(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    sizeEdit_->setText(item->text());
    // The size is stored here because setText() does not lead to sizeEdited.
    points_ = item->text().toInt();
    updateSample();
}

// Rebuilds the script box for the face now chosen and keeps the selected character set. It has to
// run after the face box has its new text, and it reads the old selection before clearing the box.
void FontPicker::fillScripts()
{
    const std::uint8_t current = static_cast<std::uint8_t>(scriptBox_->currentData().toInt());

    // A Windows face name that is not installed offers the scripts of the face it is drawn with.
    QList<QFontDatabase::WritingSystem> systems;
    const QString face = chosenFace();
    for (const QString& family : familiesFor(face.toStdString(), current)) {
        systems = QFontDatabase::writingSystems(family);
        if (!systems.isEmpty())
            break;
    }

    const QSignalBlocker blocker(scriptBox_);
    scriptBox_->clear();
    bool listed = false;
    for (const Script& script : Scripts) {
        // A face with just the Latin system offers the sets 0, 162, 186 and 238. If no writing
        // systems are known for the face, nothing can be ruled out, so every entry with a system
        // of its own is offered.
        const bool offered = script.system == QFontDatabase::Any
                                 ? script.charset == current
                                 : systems.isEmpty() || systems.contains(script.system);
        // The current set stays in the box even when the face does not support it, so a change of
        // face alone does not change the selection.
        if (offered || script.charset == current) {
            scriptBox_->addItem(tr(script.name), script.charset);
            listed = listed || script.charset == current;
        }
    }
    // A set outside the table, such as the default one, is added at the end, so the search below
    // always finds the current set.
    if (!listed)
        scriptBox_->addItem(scriptName(current), current);
    scriptBox_->setCurrentIndex(scriptBox_->findData(current));
}

// A listed face is returned in the list's spelling whatever case was typed, and rows hidden by the
// filter are searched too. A name that is not listed comes back as typed, so the name of a face
// this system lacks is not lost.
QString FontPicker::chosenFace() const
{
    const QString typed = faceEdit_->text().trimmed();
    const QList<QListWidgetItem*> matches = faceList_->findItems(typed, Qt::MatchFixedString);
    return matches.isEmpty() ? typed : matches.first()->text();
}

FontChoice FontPicker::currentChoice() const
{
    FontChoice choice;
    choice.face = chosenFace().toStdString();
    choice.points = points_;
    // A list without a current row gives -1, which is taken as the normal style.
    const int styleRow = std::max(styleList_->currentRow(), 0);
    // The two weights lie on either side of the test in applyFontChoice, which counts more than
    // 400 as bold. Rows 1 and 3 are the italic ones, hence the remainder below.
    choice.weight = styleRow >= BoldRow ? 700 : 400;
    choice.italic = styleRow % 2 == ItalicRow;
    choice.underline = underlineBox_->isChecked();
    choice.strikeOut = strikeOutBox_->isChecked();
    // The colour is filled in whether or not the user picked it; colorPicked tells applyFontChoice
    // if it counts. The character set and scriptPicked work in the same way.
    choice.color = colorBox_->currentData().value<Color>();
    choice.colorPicked = colorPicked_;
    choice.charset = static_cast<std::uint8_t>(scriptBox_->currentData().toInt());
    choice.scriptPicked = scriptPicked_;
    return choice;
}

// The choice is laid over the opening font at each call, not over an earlier result, so trying out
// faces and sizes leaves no trace once they are changed back.
FontDescription FontPicker::selectedFont() const
{
    return applyFontChoice(initial_, currentChoice(), pixelsPerInch_);
}

void FontPicker::updateSample()
{
    // This comes before the early return, so OK follows the boxes even while the controls are
    // still being loaded.
    okButton_->setEnabled(!faceEdit_->text().trimmed().isEmpty() && sizeEdit_->hasAcceptableInput());
    // Until loadInitialFont has put the font's character set in the box, currentChoice would read
    // it as 0.
    if (scriptBox_->count() == 0)
        return;
    const FontDescription font = selectedFont();
    sample_->setFont(shownRenderFont(font));
    // Changing a copy of the label's own palette leaves the other roles as they are; the label
    // draws its text with WindowText.
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, resolveColor(font.color));
    sample_->setPalette(palette);
}

} // namespace dovrik
