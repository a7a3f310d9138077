// Form1, the game's only window.
#include "form1.h"

#include "picturecell.h"
#include "randomsource.h"
#include "tilepictures.h"
#include "version.h"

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

// The window's design, in pixels of the client area below the menu bar.
constexpr QSize kClientSize(222, 260);
constexpr QPoint kLabel3At(8, 0);
constexpr QRect kText1(8, 16, 57, 27);
constexpr QPoint kLabel1At(112, 16);
constexpr QRect kPicture1(8, 48, 205, 205);
constexpr int kFrameWidth = 2;
constexpr int kCellSize = 50;
// The cells start one pixel in from the panel's inner edges.
constexpr int kCellInset = 1;

// When the status text is too long for one line at its place, it wraps within the strip right
// of the count field, above the board, and stays inside the window.
constexpr int kStatusStripLeft = kText1.right() + 1 + 4;
constexpr int kStatusStripRight = kPicture1.right();
constexpr int kStatusStripBottom = kPicture1.top() - 1;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The count field's face: the design's "MS Sans Serif", else a close sans-serif from the
// Debian desktop (Liberation Sans has the metrics of Arial, DejaVu Sans is always there).
QFont countFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

} // namespace

Form1::Form1(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), m_random(random), m_game(*this, random)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Plinkets"));
    setWindowIcon(programIcon());
    createControls();
    createMenus();
    // The window keeps its design size: nothing in it follows a resize.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Form_Load();
}

void Form1::createControls()
{
    auto* client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);

    m_label3 = new QLabel(QStringLiteral("Moves:"), client);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->move(kLabel3At);
    m_label3->adjustSize();

    m_text1 = new QLineEdit(QStringLiteral("0"), client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(kText1);
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFont(countFont());
    m_text1->setEnabled(false);

    m_label1 = new QLabel(QString::fromUtf8(kGoodJob.data(), kGoodJob.size()), client);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeStatusLine();

    m_picture1 = new QFrame(client);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(kPicture1);
    m_picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture1->setLineWidth(kFrameWidth);

    const QPoint origin = m_picture1->contentsRect().topLeft() + QPoint(kCellInset, kCellInset);
    for (int index = 0; index < 16; ++index) {
        auto* cell = new PictureCell(index, m_picture1);
        cell->setGeometry(origin.x() + kCellSize * (index % 4),
                          origin.y() + kCellSize * (index / 4), kCellSize, kCellSize);
        connect(cell, &PictureCell::clicked, this, &Form1::Image1_Click);
        m_image1[static_cast<std::size_t>(index)] = cell;
    }
}

void Form1::createMenus()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    game->setObjectName(QStringLiteral("mnuGame"));
    m_mnunewgame = game->addAction(tr("&New Game"), this, &Form1::mnunewgame_Click);
    m_mnunewgame->setObjectName(QStringLiteral("mnunewgame"));
    m_mnuExit = game->addAction(tr("Exit"), this, &Form1::mnuExit_Click);
    m_mnuExit->setObjectName(QStringLiteral("mnuExit"));

    QMenu* options = menuBar()->addMenu(tr("&Options"));
    options->setObjectName(QStringLiteral("mnuoptions"));
    QMenu* blanks = options->addMenu(tr("&Blanks"));
    blanks->setObjectName(QStringLiteral("mnublanks"));
    m_blanks1 = blanks->addAction(QStringLiteral("1"), this, &Form1::blanks1_Click);
    m_blanks1->setObjectName(QStringLiteral("blanks1"));
    m_blanks2 = blanks->addAction(QStringLiteral("2"), this, &Form1::blanks2_Click);
    m_blanks2->setObjectName(QStringLiteral("blanks2"));
    // Checkable so that the menu shows the marks; the handlers set both marks themselves.
    m_blanks1->setCheckable(true);
    m_blanks2->setCheckable(true);
    m_blanks1->setChecked(true);
}

PictureCell* Form1::Image1(int index) const
{
    return m_image1.at(static_cast<std::size_t>(index));
}

void Form1::Form_Load()
{
    m_random.randomize();
    setWindowTitle(windowTitle() + QStringLiteral(" v.%1.%2.%3")
                                       .arg(version::kMajor)
                                       .arg(version::kMinor)
                                       .arg(version::kRevision));
    Module1& state = m_game.state();
    state.gameon = false;
    state.boardsize = 4;
    state.blankcount = 1;
    m_game.newgame();
}

void Form1::mnunewgame_Click()
{
    m_game.newgame();
}

void Form1::mnuExit_Click()
{
    close();
}

void Form1::blanks1_Click()
{
    m_game.state().blankcount = 1;
    m_blanks1->setChecked(true);
    m_blanks2->setChecked(false);
}

void Form1::blanks2_Click()
{
    m_game.state().blankcount = 2;
    m_blanks1->setChecked(false);
    m_blanks2->setChecked(true);
    m_game.newgame();
}

void Form1::Image1_Click(int Index)
{
    m_game.Image1_Click(static_cast<std::int16_t>(Index));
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

// The status line sizes itself to its caption, growing right from its design place; a caption
// that would run past the board's right edge wraps in the strip beside the count field instead.
void Form1::placeStatusLine()
{
    m_label1->setWordWrap(false);
    const QSize oneLine = m_label1->sizeHint();
    if (kLabel1At.x() + oneLine.width() - 1 <= kStatusStripRight) {
        m_label1->setGeometry(QRect(kLabel1At, oneLine));
        return;
    }
    m_label1->setWordWrap(true);
    const int width = kStatusStripRight - kStatusStripLeft + 1;
    const int height =
        std::min(m_label1->heightForWidth(width), kStatusStripBottom - kLabel1At.y() + 1);
    m_label1->setGeometry(kStatusStripLeft, kLabel1At.y(), width, height);
}
