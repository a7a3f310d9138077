// Form1, the game's only window on Qt.
#include "form1.h"

#include "design.h"
#include "menus.h"
#include "picturecell.h"
#include "tilepictures.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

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
QFont countFont()
{
    QFont font;
    font.setFamilies({fromUtf8(design::kCountFontFamily), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(design::kCountFontPoints);
    font.setBold(design::kCountFontBold);
    return font;
}

} // namespace

Form1::Form1(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), m_handlers(*this, *this, random)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Plinkets"));
    setWindowIcon(programIcon());
    createControls();
    createMenus();
    // The window keeps its design size: nothing in it follows a resize. So its title bar offers
    // no maximise button, which could only do nothing; the window managers that draw it (X11's,
    // Xwayland's) read this from the window's hints.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_handlers.Form_Load();
}

void Form1::createControls()
{
    auto* client = new QWidget(this);
    client->setFixedSize(design::kClientSize.width, design::kClientSize.height);
    setCentralWidget(client);

    auto* label3 = new QLabel(QStringLiteral("Moves:"), client);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->move(design::kLabel3At.x, design::kLabel3At.y);
    label3->adjustSize();

    m_text1 = new QLineEdit(QStringLiteral("0"), client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(toQRect(design::kText1));
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFont(countFont());
    m_text1->setEnabled(false);

    m_label1 = new QLabel(fromUtf8(kGoodJob), client);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeStatusLine();

    auto* picture1 = new QFrame(client);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(toQRect(design::kPicture1));
    picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1->setLineWidth(design::kFrameWidth);

    const QPoint inner = picture1->contentsRect().topLeft();
    for (int index = 0; index < 16; ++index) {
        auto* cell = new PictureCell(index, picture1);
        cell->setGeometry(toQRect(design::cellRect(index)).translated(inner));
        connect(cell, &PictureCell::clicked, this,
                [this](int clicked) { m_handlers.Image1_Click(clicked); });
        m_image1[static_cast<std::size_t>(index)] = cell;
    }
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

void Form1::setCellPicture(int index, int tile)
{
    Image1(index)->setPicture(tilePicture(tile));
}

void Form1::clearCellPicture(int index)
{
    Image1(index)->setPicture(QPixmap());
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
    }
}

void Form1::showWinMessage(std::string_view text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), fromUtf8(text),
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
    const design::Rect& strip = design::kStatusStrip;
    m_label1->setWordWrap(false);
    const QSize oneLine = m_label1->sizeHint();
    if (design::kLabel1At.x + oneLine.width() - 1 <= strip.right()) {
        m_label1->setGeometry(QRect(QPoint(design::kLabel1At.x, design::kLabel1At.y), oneLine));
        return;
    }
    m_label1->setWordWrap(true);
    const int height = std::min(m_label1->heightForWidth(strip.width), strip.height);
    m_label1->setGeometry(strip.left, strip.top, strip.width, height);
}
