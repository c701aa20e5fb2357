#include <QApplication>

int main(int argc, char** argv) {
    // Started without a drawing path there is nothing to show.
    if (argc < 2) return 0;
    QApplication app(argc, argv);
    return 0;
}
