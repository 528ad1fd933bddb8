#include "StartUp.h"

#include <QApplication>

using namespace dovrik;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return runDovrik(application);
}
