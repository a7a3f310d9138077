// The yardstick for the game's start-up: a plain Qt window of the game's shape and nothing
// else. A menu bar with Game and Options, sixteen 50 by 50 labels showing a blue picture, a
// label and a line edit. It loads no resources and runs no game.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addMenu(QStringLiteral("&Game"));
    window.menuBar()->addMenu(QStringLiteral("&Options"));

    auto* client = new QWidget(&window);
    client->setFixedSize(222, 260);
    window.setCentralWidget(client);
    auto* label = new QLabel(QStringLiteral("Moves:"), client);
    label->move(8, 0);
    auto* edit = new QLineEdit(QStringLiteral("0"), client);
    edit->setGeometry(8, 16, 57, 27);

    // The game's tiles are #3333FF; the start-up timer looks for that colour on both windows.
    QPixmap tile(50, 50);
    tile.fill(QColor(0x33, 0x33, 0xFF));
    for (int index = 0; index < 16; ++index) {
        auto* cell = new QLabel(client);
        cell->setPixmap(tile);
        cell->setGeometry(11 + 50 * (index % 4), 51 + 50 * (index / 4), 50, 50);
    }

    window.show();
    return QApplication::exec();
}
