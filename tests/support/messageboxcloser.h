// Closes the win message of the real window from inside its own event loop, and tells what it
// showed.
#pragma once

#include <memory>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// What a message box showed, read while it was open, just before it was closed.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// The next time the event loop runs, closes the modal message box then open with its OK button.
// Call it before the click that may show the box: the box's exec() runs that event loop, so the
// box is closed from inside it and the click returns. If no message box is open when the event
// loop next runs, `shown` stays false and nothing is closed.
inline std::shared_ptr<SeenBox> closeNextMessageBox()
{
    auto seen = std::make_shared<SeenBox>();
    QTimer::singleShot(0, [seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen->shown = true;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->buttons = static_cast<int>(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        }
    });
    return seen;
}
