#pragma once

#include "../../building/BuildingWorld.h"
#include "app/Application.h"
#include "ui/scenario/program/ProgramDialogContext.h"

namespace halvoro::test {

// What the program screens take of `app`.
inline ProgramDialogContext programContext(Application& app, const ThemeColors& colors) {
    return {colors,
            app.language(),
            app.clock(),
            app.snackbar(),
            app.auth(),
            app.programActions(),
            app.serviceManager().scenarioManagement};
}

// The building world with what the program screens take of its application, in English.
struct ProgramWorld : BuildingWorld {
    using BuildingWorld::BuildingWorld;
    Application& application() { return app().app; }
    bool english = (app().app.language() = Language::English, true);
    ProgramDialogContext context = programContext(app().app, colors);
};

} // namespace halvoro::test
