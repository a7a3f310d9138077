// placeholder
#include <QTest>
class AccessibleTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(AccessibleTest)
#include "accessible_tests.moc"
