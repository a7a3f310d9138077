// Form1, the game's only window on Qt.
#include "form1.h"

#include "accessiblenames.h"
#include "boardpanel.h"
#include "contrast.h"
#include "countfield.h"
#include "design.h"
#include "layout.h"
#include "menus.h"
#include "picturecell.h"
#include "tilepictures.h"

#include <cstdint>
#include <memory>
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

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const design::Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

Qt::Alignment toQt(design::Align align)
{
    return align == design::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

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

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
QAccessibleInterface* accessibleAnnouncer(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") &&
        object->objectName() == QLatin1String("Announcer")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}
#endif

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

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What a screen reader is told of each result: a notification that shows for a moment and
// reads its name. It has no size, so it draws nothing. (Qt 6.4's reader bridge loses the name
// changes of a button, and screen readers present a label's change only for the object that
// has the focus; a notification coming into view they read whatever has the focus.)
class Announcer final : public QWidget {
public:
    explicit Announcer(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Announcer"));
        setFixedSize(0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void say(const QString& text)
    {
        hide();
        setAccessibleName(text);
        show();
    }
};
#endif

Form1::Form1(RandomSource& random, QWidget* parent) : QMainWindow(parent), m_midEnd(*this, random)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(programIcon());
    // Before the first interface of the panel is asked for; installing it again changes nothing.
    QAccessible::installFactory(&accessiblePanel);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QAccessible::installFactory(&accessibleAnnouncer);
#endif
    createControls();
    createMenus();
    connect(
        this, &Form1::namesChanged, this,
        [this] {
            m_namesToTell = false;
            for (PictureCell* cell : m_image1) {
                cell->tellName();
            }
        },
        Qt::QueuedConnection);
    new MenuFocusKeeper(this);
    // The window keeps its design size: nothing in it follows a resize. So its title bar offers
    // no maximise button, which could only do nothing; the window managers that draw it (X11's,
    // Xwayland's) read this from the window's hints.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_midEnd.start();
    // The board has the focus when the game opens (the window gives it to its focus widget when
    // it becomes active); Tab goes to the count and back.
    Image1(m_midEnd.focusCell())->setFocus(Qt::OtherFocusReason);
}

// QWidget deletes the cells only after Form1's own part is gone, and the focused cell reports
// losing the focus as it goes: from here on, nothing the cells report reaches the mid-end.
Form1::~Form1()
{
    for (PictureCell* cell : m_image1) {
        cell->forget();
    }
}

void Form1::createControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    m_label3 = new QLabel(client);
    m_label3->setObjectName(QStringLiteral("Label3"));

    m_text1 = new CountField(client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAlignment(toQt(design::kCountAlign) | Qt::AlignVCenter);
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

    m_label1 = new QLabel(client);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(toQt(design::kStatusLineAlign) | Qt::AlignTop);
    m_statusProbe = std::make_unique<QLabel>();

    m_picture1 = new BoardPanel(client);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture1->setLineWidth(design::kFrameWidth);

    for (int index = 0; index < 16; ++index) {
        m_image1.at(static_cast<std::size_t>(index)) = new PictureCell(index, m_midEnd, m_picture1);
    }
    m_picture1->setCells(m_image1);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    m_announcer = new Announcer(client);
#endif
}

// The menu bar from the shared tree: each command goes to the mid-end, and the Blanks choices
// are checkable so that the menu shows the marks it sets.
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
            QAction* action = menu->addAction(fromUtf8(node.caption), this,
                                              [this, item = node.item] { m_midEnd.choose(item); });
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

void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (m_text1 == nullptr) { // still being built
        return;
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        if (event->type() == QEvent::StyleChange) {
            m_text1->followStyle();
        }
        // Qt scales by itself: the window is laid out in the design's pixels.
        m_midEnd.layOut(design::kDesignDpi);
        // The window's fixed size follows the new menu bar and client area at once, not at
        // some later pass of the event loop, so that nothing is drawn cut in between.
        layout()->invalidate();
        layout()->activate();
    } else if (event->type() == QEvent::PaletteChange) {
        m_midEnd.recolour();
    }
}

QLabel& Form1::statusProbe(std::string_view text, bool wraps) const
{
    m_statusProbe->setFont(m_label1->font());
    m_statusProbe->setAlignment(m_label1->alignment());
    m_statusProbe->setWordWrap(wraps);
    m_statusProbe->setText(fromUtf8(text));
    return *m_statusProbe;
}

design::Size Form1::labelSize(std::string_view text)
{
    const QSize size = statusProbe(text, false).sizeHint();
    return {size.width(), size.height()};
}

int Form1::wrappedHeight(std::string_view text, int width)
{
    return statusProbe(text, true).heightForWidth(width);
}

int Form1::countRoom()
{
    return lineEditTextWidth(*m_text1);
}

int Form1::countWidth(const design::CountFace& face, std::string_view count)
{
    return lineEditWidthForDigits(*m_text1, countFont(face), static_cast<qsizetype>(count.size()));
}

midend::CountColours Form1::countColours()
{
    const auto toColour = [](const QColor& colour) {
        return contrast::Colour{static_cast<std::uint8_t>(colour.red()),
                                static_cast<std::uint8_t>(colour.green()),
                                static_cast<std::uint8_t>(colour.blue())};
    };
    const QPalette& window = palette();
    return {toColour(window.color(QPalette::Disabled, QPalette::Text)),
            toColour(window.color(QPalette::Active, QPalette::Text)),
            toColour(window.color(QPalette::Disabled, QPalette::Base))};
}

void Form1::setClientSize(design::Size size)
{
    centralWidget()->setFixedSize(size.width, size.height);
}

void Form1::place(midend::Control control, const design::Rect& rect)
{
    switch (control) {
    case midend::Control::Label3:
        m_label3->setGeometry(toQRect(rect));
        break;
    case midend::Control::Text1:
        m_text1->setGeometry(toQRect(rect));
        break;
    case midend::Control::Label1:
        placeStatus(rect, false);
        break;
    case midend::Control::Picture1: {
        m_picture1->setGeometry(toQRect(rect));
        const QPoint inner = m_picture1->contentsRect().topLeft();
        for (int index = 0; index < 16; ++index) {
            Image1(index)->setGeometry(toQRect(m_midEnd.cellRect(index)).translated(inner));
        }
        break;
    }
    }
}

void Form1::placeStatus(const design::Rect& rect, bool wraps)
{
    m_label1->setWordWrap(wraps);
    m_label1->setGeometry(toQRect(rect));
}

void Form1::setText(midend::Control control, std::string_view text)
{
    switch (control) {
    case midend::Control::Label3:
        m_label3->setText(fromUtf8(text));
        break;
    case midend::Control::Text1:
        // Its face fits it whole (setCountFace), so it never scrolls.
        m_text1->showCount(fromUtf8(text));
        break;
    case midend::Control::Label1:
        m_label1->setText(fromUtf8(text));
        break;
    case midend::Control::Picture1:
        break;
    }
}

// A count the last face did not fit may have scrolled: it shows from its start again.
void Form1::setCountFace(const design::CountFace& face)
{
    m_text1->setFont(countFont(face));
    m_text1->setCursorPosition(0);
}

// The field takes the disabled colours in every state, its digits the grey given; only the
// highlight of its focus stays the active one, so that a keyboard player sees when Tab has
// reached it.
void Form1::setCountColour(contrast::Colour digits)
{
    const QPalette& window = palette();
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

void Form1::drawCell(int index, const midend::CellLook& look)
{
    Image1(index)->draw(look);
}

void Form1::nameCell(int index, std::string_view name)
{
    Image1(index)->setName(fromUtf8(name));
    // A reader is told of the new names once the drawing that gave them is over: a new game's
    // shuffle draws a cell many times, and a reader flooded with the changes drops what it is
    // told after them (the new game itself).
    if (!m_namesToTell && QAccessible::isActive()) {
        m_namesToTell = true;
        emit namesChanged();
    }
}

// Only the focused cell is a Tab stop; every cell takes the focus when clicked. While the board
// has the focus, the widget focus follows the focused cell.
void Form1::focusCell(int index, bool boardHasFocus)
{
    for (PictureCell* cell : m_image1) {
        const Qt::FocusPolicy policy = cell->index() == index ? Qt::StrongFocus : Qt::ClickFocus;
        if (cell->focusPolicy() != policy) {
            cell->setFocusPolicy(policy);
        }
    }
    if (boardHasFocus && !Image1(index)->hasFocus()) {
        Image1(index)->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::setCaption(std::string_view caption)
{
    setWindowTitle(fromUtf8(caption));
}

void Form1::setMenuChecked(MenuItem item, bool checked)
{
    m_checkable.at(item)->setChecked(checked);
}

// Qt's box runs its own modal loop: it returns once the player has closed it.
bool Form1::showMessage(std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(title), fromUtf8(text), QMessageBox::Ok, this);
    box.exec();
    return true;
}

// From Qt 6.8 a reader is told through Qt's own announcement; before it, by the notification.
void Form1::announce(std::string_view text)
{
    if (!QAccessible::isActive()) { // no screen reader listens
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent said(this, fromUtf8(text));
    QAccessible::updateAccessibility(&said);
#else
    m_announcer->say(fromUtf8(text));
#endif
}

void Form1::close()
{
    QMainWindow::close();
}
