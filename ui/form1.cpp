// Form1, the game's only window on Qt.
#include "form1.h"

#include "accessiblenames.h"
#include "contrast.h"
#include "design.h"
#include "layout.h"
#include "menus.h"
#include "picturecell.h"
#include "tilepictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const design::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// The count field's face: the design's "MS Sans Serif", else a close sans-serif from the
// Debian desktop (Liberation Sans has the metrics of Arial, DejaVu Sans is always there).
// Counts too long for the field in that face get its condensed cut at a smaller size.
QFont countFont(const design::CountFace& face = {})
{
    QFont font;
    font.setFamilies({fromUtf8(design::kCountFontFamily), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(face.points);
    font.setBold(design::kCountFontBold);
    if (face.condensed) {
        font.setStretch(QFont::Condensed);
    }
    return font;
}

// The width in which a line edit shows its text without scrolling it: inside its frame and its
// text margins, less the two pixels Qt keeps free on either side.
int lineEditTextWidth(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    constexpr int kQtMargin = 2;
    return contents.width() - 2 * kQtMargin;
}

// The width a line edit needs to show `digits` digits in `font` without scrolling, each digit
// as wide as the widest: the digits, the cursor and the pixel Qt adds to them. So the face of
// a count depends only on how many digits it has, and does not change from click to click.
int lineEditWidthForDigits(const QLineEdit& edit, const QFont& font, qsizetype digits)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    }
    const int cursor = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
    return static_cast<int>(std::ceil(widest * static_cast<qreal>(digits))) + 1 + cursor;
}

// The count field: read-only, so that a screen reader reads it and Tab reaches it, but drawn as
// the disabled field of the design (colourCount gives it the disabled colours). Tab would
// select all of a line edit's text as it comes in; the count shows no selection.
class CountField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselected);
    }
};

// The board panel as a screen reader sees it: a plain panel around the cells. Qt would give a
// QFrame the role of a frame, which screen readers take for a window of its own, hiding the
// controls beside the board from a review of the window.
QAccessibleInterface* accessiblePanel(const QString& className, QObject* object)
{
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String("Picture1")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    }
    return nullptr;
}

// Qt's menu bar, left by Escape after its menus were opened from their keys (Alt+G, Escape,
// Alt+O, Escape, Escape), may keep the focus with no menu open and no item lit: the keys would
// then reach nothing until Tab. The widget that had the focus before the menus gets it back.
class MenuFocusKeeper final : public QObject {
public:
    explicit MenuFocusKeeper(QMainWindow* window)
        : QObject(window), m_window(window), m_bar(window->menuBar()), m_barObject(m_bar.data())
    {
        m_bar->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
            if (now != nullptr && now != m_barObject && now->window() == m_window) {
                m_before = now;
            }
        });
    }

    // Only Escape, pressed and let go on the menu bar itself, leaves it: the release comes
    // after the menu bar has taken the press. (Other keys may reach the menu bar out of their
    // order, such as the release of the Escape that closed a menu after a following Alt.)
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_barObject ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
            return false;
        }
        const bool escape = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (event->type() == QEvent::KeyPress) {
            m_escapePressed = escape;
        } else if (escape && m_escapePressed) {
            m_escapePressed = false;
            giveBack();
        }
        return false;
    }

private:
    void giveBack()
    {
        if (m_bar != nullptr && m_bar->hasFocus() && m_bar->activeAction() == nullptr &&
            QApplication::activePopupWidget() == nullptr && m_before != nullptr) {
            m_before->setFocus(Qt::MenuBarFocusReason);
        }
    }

    QMainWindow* m_window;
    QPointer<QMenuBar> m_bar;
    // The menu bar as an object, for telling which object an event or the focus is on: the
    // events of the menu bar's own destruction come here too, when it is no longer a QMenuBar
    // and m_bar must not be read.
    const QObject* m_barObject;
    QPointer<QWidget> m_before;
    bool m_escapePressed = false;
};

} // namespace

Form1::Form1(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), m_handlers(*this, *this, random)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(fromUtf8(design::kCaption));
    setWindowIcon(programIcon());
    // Before the first interface of the panel is asked for; installing it again changes nothing.
    QAccessible::installFactory(&accessiblePanel);
    createControls();
    createMenus();
    new MenuFocusKeeper(this);
    // The window keeps its design size: nothing in it follows a resize. So its title bar offers
    // no maximise button, which could only do nothing; the window managers that draw it (X11's,
    // Xwayland's) read this from the window's hints.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_handlers.Form_Load();
}

// QWidget deletes the cells only after Form1's own part is gone, and the focused cell reports
// losing the focus as it goes: from here on, nothing the cells report reaches the window.
Form1::~Form1()
{
    for (PictureCell* cell : m_image1) {
        cell->disconnect(this);
    }
}

void Form1::createControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    m_label3 = new QLabel(fromUtf8(design::kLabel3Caption), client);
    m_label3->setObjectName(QStringLiteral("Label3"));

    m_text1 = new CountField(fromUtf8(design::kText1Caption), client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFont(countFont());
    // Read, never typed in: Tab reaches it (after the board); the mouse does nothing on it, as
    // on the disabled field of the design (no focus, no selection, no menu).
    m_text1->setReadOnly(true);
    m_text1->setFocusPolicy(Qt::TabFocus);
    m_text1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text1->setContextMenuPolicy(Qt::NoContextMenu);
    // A screen reader reads the count with its label, as "Moves: 4".
    m_text1->setAccessibleName(fromUtf8(accessible::kCountName));
    m_label3->setBuddy(m_text1);

    m_label1 = new QLabel(fromUtf8(kGoodJob), client);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_statusProbe = std::make_unique<QLabel>();

    m_picture1 = new QFrame(client);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture1->setLineWidth(design::kFrameWidth);

    layOut();
    colourCount();

    const QPoint inner = m_picture1->contentsRect().topLeft();
    for (int index = 0; index < 16; ++index) {
        auto* cell = new PictureCell(index, m_picture1);
        cell->setGeometry(toQRect(design::cellRect(index)).translated(inner));
        // A press hides the ring; Qt has given the pressed cell the focus already.
        connect(cell, &PictureCell::pressed, this, [this](QPoint at) {
            m_boardInput.press(cellAt(at));
            showFocus();
        });
        connect(cell, &PictureCell::doublePressed, this, [this](QPoint at) {
            m_boardInput.doublePress(cellAt(at));
            showFocus();
        });
        connect(cell, &PictureCell::released, this, &Form1::boardReleased);
        connect(cell, &PictureCell::keyPressed, this, &Form1::boardKey);
        connect(cell, &PictureCell::focusEntered, this, &Form1::boardFocusEntered);
        connect(cell, &PictureCell::focusLeft, this, &Form1::boardFocusLeft);
        connect(cell, &PictureCell::tabbedInPlace, this, [this] {
            m_boardInput.focusIn(BoardInput::FocusCause::Keyboard);
            showFocus();
        });
        // A screen reader's press waits for its call to return, as Qt's own buttons' presses do.
        connect(
            cell, &PictureCell::clicked, this, [this, index] { m_handlers.Image1_Click(index); },
            Qt::QueuedConnection);
        m_image1[static_cast<std::size_t>(index)] = cell;
    }
    showFocus();
    // The board has the focus when the game opens (the window gives it to its focus widget when
    // it becomes active); Tab goes to the count and back.
    Image1(m_boardInput.focusCell())->setFocus(Qt::OtherFocusReason);
}

// The menu bar from the shared tree: each command runs its shared handler, and the Blanks
// choices are checkable so that the menu shows the marks the handlers set.
void Form1::createMenus()
{
    const auto addItems = [this](const auto& self, QMenu* menu,
                                 std::span<const MenuNode> items) -> void {
        for (const MenuNode& node : items) {
            if (!node.items.empty()) {
                QMenu* submenu = menu->addMenu(fromUtf8(node.caption));
                submenu->setObjectName(fromUtf8(node.name));
                self(self, submenu, node.items);
                continue;
            }
            QAction* action =
                menu->addAction(fromUtf8(node.caption), this,
                                [this, item = node.item] { m_handlers.choose(item); });
            action->setObjectName(fromUtf8(node.name));
            if (node.checkable) {
                action->setCheckable(true);
                action->setChecked(node.checkedAtStart);
                m_checkable[node.item] = action;
            }
        }
    };
    for (const MenuNode& node : menus::kMenuBar) {
        QMenu* menu = menuBar()->addMenu(fromUtf8(node.caption));
        menu->setObjectName(fromUtf8(node.name));
        addItems(addItems, menu, node.items);
    }
}

PictureCell* Form1::Image1(int index) const
{
    return m_image1.at(static_cast<std::size_t>(index));
}

int Form1::cellAt(QPoint inPanel)
{
    return design::cellAt(inPanel.x(), inPanel.y());
}

void Form1::boardReleased(QPoint inPanel)
{
    const int clicked = m_boardInput.release(cellAt(inPanel));
    if (clicked >= 0) {
        m_handlers.Image1_Click(clicked);
    }
}

// The ring is drawn, and the focus moved, before the click runs: a winning click's message box
// then opens over the board as the player left it.
void Form1::boardKey(BoardInput::Key key, bool repeat)
{
    const int clicked = m_boardInput.key(key, repeat);
    showFocus();
    Image1(m_boardInput.focusCell())->setFocus(Qt::OtherFocusReason);
    if (clicked >= 0) {
        m_handlers.Image1_Click(clicked);
    }
}

// Tab and Shift+Tab reach the board's focused cell, its one stop; a click gives the focus to
// the clicked cell, whose press then makes it the focused cell. The focus going from cell to
// cell is no new focus of the board.
void Form1::boardFocusEntered(Qt::FocusReason reason)
{
    if (m_boardInput.hasFocus()) {
        return;
    }
    m_boardInput.focusIn(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                             ? BoardInput::FocusCause::Keyboard
                             : BoardInput::FocusCause::Pointer);
    showFocus();
}

// Qt names the widget that takes the focus before the one that loses it hears of it.
void Form1::boardFocusLeft()
{
    const auto* now = qobject_cast<PictureCell*>(QApplication::focusWidget());
    if (now != nullptr && now->parentWidget() == m_picture1) {
        return;
    }
    m_boardInput.focusOut();
    showFocus();
}

void Form1::showFocus()
{
    for (PictureCell* cell : m_image1) {
        const bool focused = cell->index() == m_boardInput.focusCell();
        // Only the focused cell is a Tab stop; every cell takes the focus when clicked.
        cell->setFocusPolicy(focused ? Qt::StrongFocus : Qt::ClickFocus);
        cell->setFocusShown(focused && m_boardInput.focusShown());
    }
}

void Form1::setCellPicture(int index, int tile)
{
    Image1(index)->setPicture(tilePicture(tile), tile);
}

void Form1::clearCellPicture(int index)
{
    Image1(index)->setPicture(QPixmap(), 0);
}

void Form1::setStatusText(std::string_view text)
{
    const QString caption = fromUtf8(text);
    if (caption != m_label1->text()) {
        m_label1->setText(caption);
        placeStatusLine();
    }
}

void Form1::setCountText(std::string_view text)
{
    const QString count = fromUtf8(text);
    if (count != m_text1->text()) {
        m_text1->setText(count);
        fitCount();
    }
}

void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (m_text1 == nullptr) { // still being built
        return;
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layOut();
        // The window's fixed size follows the new menu bar and client area at once, not at
        // some later pass of the event loop, so that nothing is drawn cut in between.
        layout()->invalidate();
        layout()->activate();
    } else if (event->type() == QEvent::PaletteChange) {
        colourCount();
    }
}

// The design's places hold at the default font. A larger font of the desktop makes the labels
// taller: the rest moves down as far as they need, and nothing sideways (design::layoutFor).
void Form1::layOut()
{
    // The x places and the strip's width hold for every font; only the heights are measured.
    m_layout = design::layoutFor(
        m_label3->sizeHint().height(),
        design::statusHeight(m_layout.label1At, m_layout.statusStrip, statusMeasure()));

    centralWidget()->setFixedSize(m_layout.client.width, m_layout.client.height);
    m_label3->move(m_layout.label3At.x, m_layout.label3At.y);
    m_label3->adjustSize();
    m_text1->setGeometry(toQRect(m_layout.text1));
    m_picture1->setGeometry(toQRect(m_layout.picture1));
    placeStatusLine();

    m_countWidth = lineEditTextWidth(*m_text1);
    m_countFit.reset();
    fitCount();
}

// Counts up to four digits keep the design's 12-point face; longer ones get the largest
// condensed face at which they fit, so that the field never scrolls a part of the number out of
// sight. The face is chosen again only when the count gains or loses a digit.
void Form1::fitCount()
{
    const qsizetype digits = m_text1->text().size();
    const auto length = static_cast<std::size_t>(digits);
    if (!m_countFit.mustChoose(length)) {
        return;
    }
    if (m_countFit.choose(length, m_countWidth, [this, digits](const design::CountFace& tried) {
            return lineEditWidthForDigits(*m_text1, countFont(tried), digits);
        })) {
        m_text1->setFont(countFont(m_countFit.face()));
    }
    m_text1->setCursorPosition(0);
}

// The field is drawn as a disabled one, and its digits stay grey, but a grey dark (or light)
// enough to be read on the field's background, for whatever palette the desktop gives: the grey
// nearest the palette's own on the way to its text colour that reads at 4.5 to 1. The field
// takes the disabled colours in every state; only the highlight of its focus stays the active
// one, so that a keyboard player sees when Tab has reached it.
void Form1::colourCount()
{
    const auto toColour = [](const QColor& colour) {
        return contrast::Colour{static_cast<std::uint8_t>(colour.red()),
                                static_cast<std::uint8_t>(colour.green()),
                                static_cast<std::uint8_t>(colour.blue())};
    };
    const QPalette& window = palette();
    const contrast::Colour digits =
        contrast::legibleGrey(toColour(window.color(QPalette::Disabled, QPalette::Text)),
                              toColour(window.color(QPalette::Active, QPalette::Text)),
                              toColour(window.color(QPalette::Disabled, QPalette::Base)));
    QPalette field = window;
    for (int index = 0; index < QPalette::NColorRoles; ++index) {
        const auto role = static_cast<QPalette::ColorRole>(index);
        if (role == QPalette::NoRole || role == QPalette::Highlight ||
            role == QPalette::HighlightedText) {
            continue;
        }
        const QColor disabled = role == QPalette::Text
                                    ? QColor(digits.red, digits.green, digits.blue)
                                    : window.color(QPalette::Disabled, role);
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            field.setColor(group, role, disabled);
        }
    }
    m_text1->setPalette(field);
}

void Form1::showWinMessage(std::string_view text)
{
    // Titled with the program's name, as on every platform.
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(design::kCaption), fromUtf8(text),
                    QMessageBox::Ok, this);
    box.exec();
}

std::string Form1::caption() const
{
    return windowTitle().toStdString();
}

void Form1::setCaption(std::string_view caption)
{
    setWindowTitle(fromUtf8(caption));
}

void Form1::setMenuChecked(MenuItem item, bool checked)
{
    m_checkable.at(item)->setChecked(checked);
}

void Form1::closeWindow()
{
    close();
}

// The status line sizes itself to its caption, growing right from its design place; a caption
// that would run past the board's right edge wraps in the strip beside the count field instead.
void Form1::placeStatusLine()
{
    const design::StatusPlace place = design::placeStatusLine(
        m_label1->text().toStdString(), m_layout.label1At, m_layout.statusStrip, statusMeasure());
    m_label1->setWordWrap(place.wraps);
    m_label1->setGeometry(toQRect(place.rect));
}

design::StatusMeasure Form1::statusMeasure() const
{
    const auto probe = [this](std::string_view text, bool wraps) -> QLabel& {
        m_statusProbe->setFont(m_label1->font());
        m_statusProbe->setAlignment(m_label1->alignment());
        m_statusProbe->setWordWrap(wraps);
        m_statusProbe->setText(fromUtf8(text));
        return *m_statusProbe;
    };
    return {[probe](std::string_view text) {
                const QSize size = probe(text, false).sizeHint();
                return design::Size{size.width(), size.height()};
            },
            [probe](std::string_view text, int width) {
                return probe(text, true).heightForWidth(width);
            }};
}
