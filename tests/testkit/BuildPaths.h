#pragma once

#include <QString>

// Where the tests find this clone's source tree, this build and the programs it made. Defined in
// a file the build writes (tests/CMakeLists.txt), the one object that names them.
namespace halvoro::test {

QString sourceRoot();
QString buildRoot();
QString fakeApiProgram();
QString boardSimProgram();
QString demoProgram();

} // namespace halvoro::test
