/*
 * Builds scenes, turns them into and out of JSON and makes their ids. The full form goes through a
 * field table, with packets and music handled by hand after it, in the same order on reading and
 * writing; the short form carries three keys. A scene from fromJson is not yet marked loaded:
 * fillFromScenario sets that flag when it takes over the content of another scene.
 */
#include "core/model/scenario/Scenario.h"

#include "core/model/scenario/ScenarioMusic.h"
#include "core/support/JsonFields.h"

namespace halvoro {
namespace {

// Followed by "packets" (objects as recorded, a null entry kept) and "music" (each entry with
// this scene's id as its holder).
constexpr json::Field<Scenario> scenarioFields[] = {
    json::field<&Scenario::id>("id"),       json::field<&Scenario::name>("name"),
    json::field<&Scenario::title>("title"), json::field<&Scenario::size>("size"),
    json::field<&Scenario::index>("index"), json::field<&Scenario::hasMusic>("hasMusic"),
};

// Packets are objects; a null entry stays null.
std::vector<Json> readPackets(const Json& json) {
    std::vector<Json> packets;
    if (const Json* list = json::optionalList(json, "packets"))
        for (const Json& packet : *list) {
            if (!packet.is_null() && !packet.is_object())
                json::wrongType("packets", "a list of objects");
            packets.push_back(packet);
        }
    return packets;
}

} // namespace

Scenario::Scenario(Language language)
    : name(language == Language::Persian ? "سناریو جدید" : "New Scenario") {}
Scenario::~Scenario() = default;

std::shared_ptr<Scenario> Scenario::fromJson(const Json& json) {
    if (!json.is_object()) throw json::JsonReadError("a scene is not an object");
    auto scene = std::make_shared<Scenario>();
    json::read(json, *scene, scenarioFields);
    scene->packets = readPackets(json);
    scene->music = json::records<ScenarioMusic>(json, "music", &ScenarioMusic::fromJson);
    return scene;
}

Json Scenario::toJson() const {
    JsonDocumentWriter out;
    out.beginObject();
    json::writeMembers(out, *this, scenarioFields);
    out.key("packets").beginArray();
    for (const Json& packet : packets)
        out.value(packet);
    out.endArray();
    out.key("music").beginArray();
    // The entry does not store its holder, so the scene passes its own id on each write.
    for (const auto& entry : music)
        entry ? out.value(entry->toJson(id)) : out.null();
    out.endArray();
    out.endObject();
    return out.take();
}

Json Scenario::toDbJson() const {
    return Json{{"id", id}, {"name", name}, {"title", title}};
}

void Scenario::fillFromScenario(const Scenario& other) {
    id = other.id;
    name = other.name;
    title = other.title;
    size = other.size;
    index = other.index;
    hasMusic = other.hasMusic;
    packets = other.packets;
    // Copies the pointers, not the entries: both scenes then hold the same ScenarioMusic objects,
    // and a change made to an entry through one shows in the other.
    music = other.music;
    loaded = true;
}

std::string Scenario::createNewUniqueID(const QDateTime& now) {
    const QTime time = now.time();
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    // Wednesday 10:15:30 gives 3 and 10 * 3600 + 15 * 60 + 30 = 36930, so "336930". The weekday is
    // always one digit, so the unpadded seconds stay unambiguous.
    return std::to_string(now.date().dayOfWeek()) + std::to_string(seconds);
}

std::string Scenario::createNewUniqueID(const QDateTime& now,
                                        const std::function<bool(const std::string&)>& taken) {
    // A week holds 604,800 seconds, each with an id of its own: the walk ends within it.
    constexpr int kSecondsOfAWeek = 7 * 24 * 3600;
    QDateTime moment = now;
    for (int step = 0; step < kSecondsOfAWeek; ++step, moment = moment.addSecs(1))
        if (const std::string id = createNewUniqueID(moment); !taken(id)) return id;
    // Reached only when `taken` held each id tried; the caller then gets the id of `now` although
    // it is in use.
    return createNewUniqueID(now);
}

} // namespace halvoro
