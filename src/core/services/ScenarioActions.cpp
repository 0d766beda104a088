#include "core/services/ScenarioActions.h"

#include "core/link/FTP.h"
#include "core/link/FtpData.h"
#include "core/link/FtpTransfers.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/session/Auth.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/bridge/COMM_BR_RUN_SCENE.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/services/session/AppRoutes.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"

namespace halvoro {

void ScenarioActions::requestList(const Building& building) const {
    if (KnxDevice* board = building.getDevice()) parts_.router.send(COMM_BR_GET_SCENE(), board);
}

void ScenarioActions::run(const Scenario& scene, const Building& building) const {
    KnxDevice* board = building.getDevice();
    if (!board) return;
    parts_.router.send(COMM_BR_RUN_SCENE(scene.id), board);
    // The scene model's notice reads in Persian, and in English in every other language.
    if (parts_.language == Language::Persian)
        parts_.snackbar.displaySnackbar("اجرای سناریو", "درخواست اجرای سناریو " + scene.name +
                                                            " با موفقیت ارسال شد");
    else
        parts_.snackbar.displaySnackbar("Scenario executation",
                                        "Scenario " + scene.name + " executation request sent");
}

void ScenarioActions::save(Building& building, const std::string& name,
                           std::function<void()> onSaved) const {
    KnxDevice* board = building.getDevice();
    const std::shared_ptr<Scenario> scene = building.scenario;
    if (!board || !scene) return;
    if (scene->id.empty()) scene->id = Scenario::createNewUniqueID();
    scene->name = name;
    const std::string path = kSceneFolder + scene->id;
    if (parts_.transfers.existsBefore(path, board->uid)) return;
    const QByteArray file = QByteArray::fromStdString(scene->toJson().dump());
    std::weak_ptr<Building> weakBuilding = building.weak_from_this();
    FTP(parts_.transfers, *board)
        .send(true, path, file,
              [parts = parts_, weakBuilding, name,
               onSaved = std::move(onSaved)](std::int64_t result) {
                  const auto target = weakBuilding.lock();
                  if (!target) return;
                  if (result != FtpResult::ok) {
                      AppLogger::e(QStringLiteral("scene %1 not written: %2")
                                       .arg(QString::fromStdString(name))
                                       .arg(result));
                      return;
                  }
                  if (KnxDevice* mainBoard = target->getDevice())
                      parts.router.send(COMM_BR_GET_SCENE(), mainBoard);
                  if (parts.language == Language::Persian)
                      parts.snackbar.displaySnackbar("", "سناریو " + name + " با موفقیت ذخیره شد");
                  else
                      parts.snackbar.displaySnackbar("",
                                                     "Scenario " + name + " saved successfully");
                  if (onSaved) onSaved();
              });
}

void ScenarioActions::remove(const Scenario& scene, const Building& building) const {
    if (KnxDevice* board = building.getDevice())
        parts_.router.send(COMM_FTP_DELETE_FILES(kSceneFolder, {scene.id}), board);
}

void ScenarioActions::record(Building& building) const {
    building.scenario = std::make_shared<Scenario>(parts_.language);
    building.scenario->id = Scenario::createNewUniqueID();
    enterSceneMode(parts_, building);
}

void ScenarioActions::edit(const Scenario& scene, Building& building) const {
    KnxDevice* board = building.getDevice();
    if (!board) return;
    std::weak_ptr<Building> weakBuilding = building.weak_from_this();
    const std::string id = scene.id;
    FTP(parts_.transfers, *board)
        .receive(
            kSceneFolder + id,
            [parts = parts_, weakBuilding, id](const QByteArray& data) {
                const auto target = weakBuilding.lock();
                const auto text = sceneFileText(data);
                if (!target || !text) return;
                std::shared_ptr<Scenario> loaded;
                try {
                    loaded = Scenario::fromJson(parseJson(*text));
                } catch (const std::exception& error) {
                    AppLogger::e(QStringLiteral("scene %1 unreadable: %2")
                                     .arg(QString::fromStdString(id), error.what()));
                    return;
                }
                loaded->loaded = true;
                target->scenario = loaded;
                for (const Json& packet : loaded->packets)
                    if (const Json* itemId = json::find(packet, "id");
                        itemId && itemId->is_number_integer())
                        Scenario::updateItem(itemId->get<std::int64_t>(), packet, target.get());
                enterSceneMode(parts, *target);
            },
            [id](std::int64_t result) {
                AppLogger::e(QStringLiteral("scene %1 not read: %2")
                                 .arg(QString::fromStdString(id))
                                 .arg(result));
            });
}

void ScenarioActions::enterSceneMode(const Parts& parts, Building& building) {
    parts.auth.selectedBuildingId = building.id;
    building.scenarioMode = true;
    parts.routes.replaceAll("/building");
}

std::optional<std::string> ScenarioActions::sceneFileText(const QByteArray& data) {
    const qsizetype end = data.lastIndexOf('}');
    if (end < 0) return std::nullopt;
    std::string text;
    text.reserve(std::size_t(end + 1));
    for (const char c : data.left(end + 1))
        if (c != '\0' && c != '\b') text.push_back(c);
    return text;
}

} // namespace halvoro
