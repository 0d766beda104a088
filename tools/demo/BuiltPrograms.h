#pragma once

#include <QString>

namespace halvoro::demo {

// Where this build made the programs the demo runs unless told otherwise; defined in a file the
// build writes (tools/demo/CMakeLists.txt), the one object that names them.
struct BuiltPrograms {
    QString app;
    QString fakeapi;
    QString boardsim;
};

BuiltPrograms builtPrograms();

} // namespace halvoro::demo
