/*
 * Generates a music catalogue from a fixed seed and answers list, toggle, playlist and file
 * requests from memory. rebuild() fills artists, albums, songs and playlists in that order, since
 * songs take their artist from an album and playlists draw on the songs. A list request filters
 * records into pointers, sorts them and turns just the asked page into Json. What listeners do is
 * kept by their key, apart from the catalogue, and read back when entries are built. The entries
 * carry file names that file() later resolves within a folder, drawing or encoding the content on
 * first use and keeping it until the next rebuild().
 */
#include "MusicLibrary.h"

#include "MusicLibraryCovers.h"
#include "core/support/JsonCodec.h"
#include "core/support/audio/Mp3Encoder.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>

namespace halvoro::fakeapi {
namespace {

// One word in both languages. Names are built from the same entries in both, so an English name
// and its Persian one stay translations of each other.
struct MusicWords {
    const char* english;
    const char* persian;
};

constexpr std::array<MusicWords, 16> kMusicFirstNames{{{"Nora", "نورا"},
                                                       {"Darius", "داریوش"},
                                                       {"Leila", "لیلا"},
                                                       {"Omid", "امید"},
                                                       {"Sara", "سارا"},
                                                       {"Kian", "کیان"},
                                                       {"Mina", "مینا"},
                                                       {"Arash", "آرش"},
                                                       {"Roya", "رویا"},
                                                       {"Babak", "بابک"},
                                                       {"Shirin", "شیرین"},
                                                       {"Navid", "نوید"},
                                                       {"Yasmin", "یاسمین"},
                                                       {"Kaveh", "کاوه"},
                                                       {"Ellie", "الی"},
                                                       {"Reza", "رضا"}}};
constexpr std::array<MusicWords, 10> kMusicLastNames{{{"Vale", "وال"},
                                                      {"Mehrpour", "مهرپور"},
                                                      {"Stone", "استون"},
                                                      {"Karimi", "کریمی"},
                                                      {"Rivers", "ریورز"},
                                                      {"Tehrani", "تهرانی"},
                                                      {"Moon", "مون"},
                                                      {"Shams", "شمس"},
                                                      {"Hart", "هارت"},
                                                      {"Naderi", "نادری"}}};
// The length of this table feeds the random draws in rebuild(), so adding or removing a word
// changes nearly all generated titles.
constexpr std::array<MusicWords, 24> kMusicWords{
    {{"Blue", "آبی"},     {"River", "رود"},   {"Night", "شب"},     {"Rain", "باران"},
     {"Light", "نور"},    {"Garden", "باغ"},  {"Sea", "دریا"},     {"Moon", "ماه"},
     {"Road", "جاده"},    {"Wind", "باد"},    {"Home", "خانه"},    {"Dream", "رویا"},
     {"Morning", "صبح"},  {"Fire", "آتش"},    {"Silence", "سکوت"}, {"Stars", "ستاره‌ها"},
     {"Autumn", "پاییز"}, {"Spring", "بهار"}, {"Heart", "دل"},     {"Mountain", "کوه"},
     {"Window", "پنجره"}, {"Shadow", "سایه"}, {"Letter", "نامه"},  {"Song", "ترانه"}}};
// A genre's position plus one is the id songEntry() sends, so reordering the table renumbers the
// genres.
constexpr std::array<MusicWords, 6> kMusicGenres{{{"Pop", "پاپ"},
                                                  {"Traditional", "سنتی"},
                                                  {"Rock", "راک"},
                                                  {"Jazz", "جاز"},
                                                  {"Classical", "کلاسیک"},
                                                  {"Folk", "محلی"}}};
// People other than the accounts who keep public playlists.
constexpr std::array<const char*, 4> kMusicCurators{"Ali Rostami", "مریم صالحی", "Dana Frost",
                                                    "حسین نیکو"};
// The curators' user ids start here: the one at position 2 gets 9002.
constexpr std::int64_t kMusicCuratorIds = 9000;

// Case and the two letters Arabic writes otherwise (yeh, kaf) do not keep a name from a search.
QString musicSearchForm(const std::string& text) {
    QString folded = QString::fromStdString(text).toCaseFolded();
    folded.replace(QChar(0x064A), QChar(0x06CC));
    folded.replace(QChar(0x0643), QChar(0x06A9));
    return folded;
}

// True when the search text occurs in at least one of the names. Both sides go through
// musicSearchForm(), so either spelling finds the other; an empty search matches everything.
bool musicNameHas(const std::string& search, std::initializer_list<const std::string*> names) {
    if (search.empty()) return true;
    const QString wanted = musicSearchForm(search);
    return std::ranges::any_of(
        names, [&](const std::string* name) { return musicSearchForm(*name).contains(wanted); });
}

// Each listener has an order of their own for "userStyle", the same on every request.
std::uint32_t musicTaste(const std::string& listener, std::int64_t id) {
    // The '#' keeps key and id apart, so that "a1" with 2 and "a" with 12 hash different texts.
    // Equal hashes do no harm, as musicSort() settles ties by id.
    return std::uint32_t(std::hash<std::string>()(listener + '#' + std::to_string(id)));
}

// Turns one page of the sorted records into entries. Pages count from 1 and `page` must not be
// lower, because `first` is used as an index: page 2 with a limit of 24 covers positions 24 to 47.
// Only records on the page reach `entry`, so the costly part does not grow with the whole list.
template <typename Record>
Json musicPage(std::vector<const Record*> records, const MusicQuery& query,
               const std::function<Json(const Record&)>& entry) {
    Json data = Json::array();
    const std::int64_t first = (query.page - 1) * query.limit;
    for (std::int64_t i = first; i < first + query.limit && i < std::int64_t(records.size()); ++i)
        data.push_back(entry(*records[std::size_t(i)]));
    return data;
}

// Orders `records` for the query's sort: highest play count first ("top"), latest first
// ("newest"), most liked first ("popular"), the listener's own order ("userStyle"); "mine" and
// "exclusive" keep the newest first, their filter chose the records.
template <typename Record, typename Likes, typename Id>
void musicSort(std::vector<const Record*>& records, const std::string& type,
               const std::string& listener, Likes likes, Id id) {
    // Sorts by the key in descending order and, for equal keys, by the higher id. Ids are unique
    // within a list, so the order is complete and pages of the same request neither overlap nor
    // skip records while the data stays unchanged. The key is computed anew for each comparison,
    // so it should stay cheap.
    const auto by = [&](auto key) {
        std::ranges::stable_sort(records, [&](const Record* a, const Record* b) {
            const auto ka = key(*a);
            const auto kb = key(*b);
            return ka != kb ? ka > kb : id(*a) > id(*b);
        });
    };
    // Any type not named here ends in the last branch, where the higher id counts as newer because
    // ids are given out in ascending order.
    if (type == "top")
        by([](const Record& record) { return record.playCount; });
    else if (type == "popular")
        by(likes);
    else if (type == "userStyle")
        by([&](const Record& record) { return musicTaste(listener, id(record)); });
    else
        by([&](const Record& record) { return id(record); });
}

// A song's file: `seconds` of a `toneHz` sine, a small constant-bit-rate mp3.
QByteArray musicToneMp3(int toneHz, int seconds) {
    // Small on purpose: one channel at 16 kHz and 32 kbit/s, a few kilobytes a second.
    const Mp3Format format{.sampleRate = 16000, .channels = 1, .kbitPerSecond = 32};
    // With one channel the sample count is simply rate times seconds, 32000 for two seconds. More
    // channels would need interleaved samples here.
    std::vector<std::int16_t> samples(std::size_t(format.sampleRate) * std::size_t(seconds));
    // The amplitude of 8000 stays well inside the 16-bit range, so the conversion cannot overflow.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(
            8000.0 * std::sin(2.0 * std::numbers::pi * toneHz * double(i) / format.sampleRate));
    return encodeMp3(samples, format);
}

} // namespace

MusicLibrary::MusicLibrary(std::size_t songCount, std::size_t newSongs) {
    rebuild(songCount, newSongs);
}

void MusicLibrary::rebuild(std::size_t songCount, std::size_t newSongs) {
    // The fixed seed and the order of the draws below define the library. A draw added, removed or
    // moved shifts all the values drawn after it. Artists and albums come before the songs and so
    // do not depend on `songCount`; the generated playlists do.
    std::mt19937 random(58);
    // Gives 0 to count - 1 and needs a count above zero. The plain remainder is used instead of a
    // standard distribution, whose results may differ between standard libraries.
    const auto pick = [&random](std::size_t count) { return std::size_t(random() % count); };
    artists_.clear();
    albums_.clear();
    songs_.clear();
    playlists_.clear();
    listeners_.clear();
    // Songs and covers are cached under numbers and names that the new records use again, so old
    // content would otherwise be served for them. songFileSizes_ may stay, as a size depends on
    // the length in seconds alone.
    songFiles_.clear();
    covers_.clear();

    for (std::size_t i = 0; i < kArtists; ++i) {
        const MusicWords& first = kMusicFirstNames[i % kMusicFirstNames.size()];
        // The last name moves on faster than the first, so the pairs differ when the first names
        // start over: artist 0 is Nora Vale, while artist 16 is Nora again with position 24 % 10 =
        // 4, Rivers.
        const MusicWords& last = kMusicLastNames[(i / 2 + i) % kMusicLastNames.size()];
        Artist made;
        made.id = std::int64_t(i) + 1;
        // Every third artist goes by a Persian name, every seventh by one word.
        if (i % 7 == 6) {
            // This test comes first, so an artist that meets both, such as i = 13, gets the single
            // word.
            made.name = first.english;
        } else if (i % 3 == 1) {
            made.name = std::string(first.persian) + " " + last.persian;
        } else {
            made.name = std::string(first.english) + " " + last.english;
        }
        // Numbers the second and later rounds through the first names: i = 16 adds " 2", i = 32
        // adds " 3". This keeps names unique, which file() needs because it finds an artist by
        // name. The 16 has to match the length of kMusicFirstNames.
        if (i >= kMusicFirstNames.size()) made.name += " " + std::to_string(i / 16 + 1);
        // Holds both names without a number, even where `name` is one word.
        made.faName = std::string(first.persian) + " " + last.persian;
        made.special = i % 5 == 0;
        made.likes = std::int64_t(pick(5000));
        made.playCount = std::int64_t(pick(100000));
        artists_.push_back(std::move(made));
    }
    for (std::size_t i = 0; i < kAlbums; ++i) {
        // The two words are drawn independently, so a name may repeat the same word.
        const MusicWords& a = kMusicWords[pick(kMusicWords.size())];
        const MusicWords& b = kMusicWords[pick(kMusicWords.size())];
        Album made;
        made.id = std::int64_t(i) + 1;
        made.name = std::string(a.english) + " " + b.english;
        made.faName = std::string(a.persian) + " " + b.persian;
        // Goes around the artists in turn: album 41 belongs to artist 1 again. With 60 albums for
        // 40 artists each artist has at least one, and the first twenty have two.
        made.artistId = std::int64_t(i % kArtists) + 1;
        made.likes = std::int64_t(pick(3000));
        made.playCount = std::int64_t(pick(50000));
        albums_.push_back(std::move(made));
    }
    for (std::size_t i = 0; i < songCount; ++i) {
        const MusicWords& a = kMusicWords[pick(kMusicWords.size())];
        const MusicWords& b = kMusicWords[pick(kMusicWords.size())];
        // The song takes both its album and its artist from this record, so the two cannot
        // disagree. An album that is not drawn stays without songs.
        const Album& album = albums_[pick(albums_.size())];
        Song made;
        // Index is position plus one; song() relies on this to find a record without searching.
        made.index = std::int64_t(i) + 1;
        char uuid[64];
        // The random first group may repeat, but the last group is the index in hexadecimal and
        // makes the key unique. For i = 10 the key ends in "-580a-4000-8000-00000000000b". Its 36
        // characters fit the buffer with room to spare.
        std::snprintf(uuid, sizeof uuid, "%08x-58%02x-4000-8000-%012zx", unsigned(random()),
                      unsigned(i % 256), i + 1);
        made.uuid = uuid;
        made.title = std::string(a.english) + " " + b.english;
        // Some songs have no Persian title: an empty one, or none at all.
        if (i % 11 == 5) {
            // Wins over the empty title where both tests hold, as for i = 38. songEntry() leaves
            // the field out for none and sends "" for an empty title, so clients meet both cases.
            made.faTitle = std::nullopt;
        } else if (i % 7 == 3) {
            made.faTitle = "";
        } else {
            made.faTitle = std::string(a.persian) + " " + b.persian;
        }
        made.artistId = album.artistId;
        made.albumId = album.id;
        // Every thirteenth song, starting with the first, has no categories at all, and its entry
        // lacks the field.
        if (i % 13 != 0) made.categories = std::vector<std::size_t>{pick(kMusicGenres.size())};
        made.special = i % 9 == 0;
        // Written as a sum because the counts are unsigned: songCount - newSongs would wrap around
        // when more new songs are asked than exist. That case now marks all songs as new. With 300
        // and 40, the first new one is i = 260, index 261.
        made.isNew = i + newSongs >= songCount;
        made.likes = std::int64_t(pick(2000));
        made.playCount = std::int64_t(pick(200000));
        // Only lengths of 1, 2 and 3 seconds occur, so songFileSize() has to encode at most three
        // tones.
        made.seconds = int(1 + i % 3);
        // Gives tones from 220 to 800 Hz in steps of 20.
        made.toneHz = int(220 + 20 * pick(30));
        songs_.push_back(std::move(made));
    }
    for (std::size_t i = 0; i < kPlaylists; ++i) {
        const MusicWords& a = kMusicWords[pick(kMusicWords.size())];
        Playlist made;
        made.id = std::int64_t(i) + 1;
        // The service's own playlists first; then people's, some of them private.
        if (i < 12) {
            // Odd positions get a Persian word with a number, even ones an English "Mix". The
            // owner key stays empty, which marks the list as the service's own.
            made.name = i % 2 ? std::string(a.persian) + " " + std::to_string(i + 1)
                              : std::string(a.english) + " Mix";
            made.userName = "";
            made.special = i % 3 == 0;
        } else {
            const std::size_t curator = i % kMusicCurators.size();
            made.ownerKey = "curator:" + std::to_string(curator);
            made.userId = kMusicCuratorIds + std::int64_t(curator);
            made.userName = kMusicCurators[curator];
            made.name = std::string(a.english) + " by " + made.userName;
            // Both the curator and this test follow i % 4, so all lists of curator 1 are private
            // and those of the others are public.
            made.isPublic = i % 4 != 1;
        }
        // Runs independently of `special`: the list at i = 3 has a special cover but no plain one.
        made.hasCover = i % 4 != 3;
        // pick() divides by its count, so a library without songs must not get to the draws.
        if (!songs_.empty())
            for (std::size_t n = 8 + pick(13); n > 0; --n) {
                // Between 8 and 20 draws are made, and a song drawn twice is kept once, so a list
                // can end up shorter than the number of draws.
                const std::int64_t index = songs_[pick(songs_.size())].index;
                if (std::ranges::find(made.songs, index) == made.songs.end())
                    made.songs.push_back(index);
            }
        made.likes = std::int64_t(pick(1000));
        made.playCount = std::int64_t(pick(30000));
        playlists_.push_back(std::move(made));
    }
    // New lists continue after the generated ids. The counter only goes up, so the id of a deleted
    // list is not given out again before the next rebuild().
    nextPlaylistId_ = std::int64_t(kPlaylists) + 1;
}

// Null for an index outside 1 to the song count. Songs are not removed one by one, so position and
// index stay in step.
const MusicLibrary::Song* MusicLibrary::song(std::int64_t index) const {
    if (index < 1 || index > std::int64_t(songs_.size())) return nullptr;
    return &songs_[std::size_t(index - 1)];
}

const MusicLibrary::Artist* MusicLibrary::artist(std::int64_t id) const {
    if (id < 1 || id > std::int64_t(artists_.size())) return nullptr;
    return &artists_[std::size_t(id - 1)];
}

MusicLibrary::Playlist* MusicLibrary::playlist(std::int64_t id) {
    // Searched by id, unlike songs and artists, because deleting a list shifts the positions of
    // those after it. The pointer holds only until playlists_ next grows or shrinks.
    const auto found = std::ranges::find(playlists_, id, &Playlist::id);
    return found == playlists_.end() ? nullptr : &*found;
}

// The gate for every change to an existing list. A list that does not exist and one that belongs
// to someone else both give null, so callers cannot tell them apart.
MusicLibrary::Playlist* MusicLibrary::ownPlaylist(const MusicListener& listener, std::int64_t id) {
    Playlist* list = playlist(id);
    return list && list->ownerKey == listener.key ? list : nullptr;
}

bool MusicLibrary::sees(const Playlist& list, const MusicListener& listener) const {
    return list.isPublic || list.ownerKey == listener.key;
}

const MusicLibrary::Listener& MusicLibrary::listenerOf(const MusicListener& listener) const {
    // One shared empty record stands in for listeners who have done nothing yet, so reading does
    // not add entries to listeners_. Only the toggles create them.
    static const Listener nobody;
    const auto found = listeners_.find(listener.key);
    return found == listeners_.end() ? nobody : found->second;
}

// The generated count plus one for each listener who likes the song now. It walks through all
// listeners, and sorting by "popular" calls it for every comparison.
std::int64_t MusicLibrary::songLikes(const Song& record) const {
    std::int64_t likes = record.likes;
    for (const auto& [key, state] : listeners_)
        likes += std::int64_t(state.likedSongs.contains(record.index));
    return likes;
}

Json MusicLibrary::songEntry(const Song& record, const MusicListener& listener) const {
    // Not null: the id was copied from an album, whose artist ids stay within 1 to kArtists.
    const Artist& by = *artist(record.artistId);
    // The names file() takes apart again. "path" and "cover" are looked up in the folder named
    // after the artist, the special cover in "specials", which is why the two covers can share a
    // name.
    const std::string name = "song-" + std::to_string(record.index);
    Json entry = {
        {"id", record.uuid},
        {"index", record.index},
        {"title", record.title},
        {"artist_name", by.name},
        {"artist_id", by.id},
        {"file_size", songFileSize(record.seconds)},
        {"image_size", 0},
        {"is_liked_by_user", listenerOf(listener).likedSongs.contains(record.index) ? 1 : 0},
        {"path", name + ".mp3"},
        {"cover", name + ".png"},
        {"special_cover", record.special ? name + ".png" : ""}};
    // Absent and empty are kept apart here: no value leaves the field out, while an empty title is
    // sent as "".
    if (record.faTitle) entry["fa_title"] = *record.faTitle;
    if (record.categories) {
        Json categories = Json::array();
        for (const std::size_t genre : *record.categories)
            categories.push_back({{"id", std::int64_t(genre) + 1},
                                  {"name", kMusicGenres[genre].english},
                                  {"fa_name", kMusicGenres[genre].persian}});
        entry["categories"] = std::move(categories);
    }
    return entry;
}

Json MusicLibrary::artistEntry(const Artist& record, const MusicListener& listener) const {
    const bool followed = listenerOf(listener).followedArtists.contains(record.id);
    // The cover has the same name for every artist, as the folder already tells them apart. The
    // like count includes the asking listener's own follow, but not those of others, and is sent
    // as text. Without a follow the field holds an empty Json value rather than 0.
    return {{"id", record.id},
            {"name", record.name},
            {"fa_name", record.faName},
            {"cover", "artist.png"},
            {"special_cover", record.special ? "artist-" + std::to_string(record.id) + ".png" : ""},
            {"followed_by_user", followed ? Json(1) : Json()},
            {"likes", std::to_string(record.likes + (followed ? 1 : 0))},
            {"play_count", std::to_string(record.playCount)}};
}

// Takes no listener, because nothing a listener does is recorded for albums.
Json MusicLibrary::albumEntry(const Album& record) const {
    return {{"id", record.id},
            {"name", record.name},
            {"fa_name", record.faName},
            {"artist_id", record.artistId},
            {"artist_name", artist(record.artistId)->name},
            {"cover", "album-" + std::to_string(record.id) + ".png"},
            {"likes", std::to_string(record.likes)},
            {"play_count", std::to_string(record.playCount)}};
}

Json MusicLibrary::playlistEntry(const Playlist& list, const MusicListener& listener,
                                 const std::string& songUuid) const {
    const std::string name = "playlist-" + std::to_string(list.id) + ".png";
    // Tells whether the list contains the song with this key. An empty key skips the lookup and
    // gives "0". The songs in a list exist, because rebuild() draws them from songs_ and
    // addToPlaylist() checks them, so the result of song() needs no test.
    bool holds = false;
    for (const std::int64_t index : list.songs)
        holds = holds || (!songUuid.empty() && song(index)->uuid == songUuid);
    Json entry = {{"id", list.id},
                  {"name", list.name},
                  {"user_id", list.userId},
                  {"user_name", list.userName},
                  {"public", list.isPublic ? 1 : 0},
                  {"special_cover", list.special ? name : ""},
                  {"followed_by_user",
                   listenerOf(listener).followedPlaylists.contains(list.id) ? Json(1) : Json()},
                  {"likes", std::to_string(list.likes)},
                  {"play_count", std::to_string(list.playCount)},
                  {"in_playlist", holds ? "1" : "0"}};
    // Without a cover of its own the client shows the store's default one.
    if (list.hasCover) entry["cover"] = name;
    return entry;
}

Json MusicLibrary::songs(const MusicQuery& query, const MusicListener& listener) {
    const Listener& mine = listenerOf(listener);
    std::vector<std::int64_t> inList;
    if (query.playlistId) {
        Playlist* list = playlist(*query.playlistId);
        // A private list of someone else looks the same as an unknown one: no songs.
        if (!list || !sees(*list, listener)) return Json::array();
        // Used for membership only. The songs come back in the order of the query's sort, not in
        // the order they were added to the list.
        inList = list->songs;
    }
    std::vector<const Song*> chosen;
    for (const Song& record : songs_) {
        const Artist& by = *artist(record.artistId);
        const std::string faTitle = record.faTitle.value_or("");
        // The three origins exclude each other by rank: a playlist makes the artist and album
        // filters void, and an artist makes the album filter void. With playlist 5 and artist 3
        // given, songs of all artists in list 5 are returned. The remaining filters apply on top.
        if ((query.id && record.index != *query.id) ||
            (query.playlistId && std::ranges::find(inList, record.index) == inList.end()) ||
            (!query.playlistId && query.artistId && record.artistId != *query.artistId) ||
            (!query.playlistId && !query.artistId && query.albumId &&
             record.albumId != *query.albumId) ||
            (query.onlySpecials && !record.special) || (query.onlyNew && !record.isNew) ||
            ((query.onlyFavorites || query.type == "mine") &&
             !mine.likedSongs.contains(record.index)) ||
            (query.type == "exclusive" && !record.special) ||
            !musicNameHas(query.name, {&record.title, &faTitle, &by.name}))
            continue;
        chosen.push_back(&record);
    }
    // Unlike the other lists, "popular" counts the likes of listeners here, so a toggled like can
    // move a song.
    musicSort(
        chosen, query.type, listener.key, [this](const Song& s) { return songLikes(s); },
        [](const Song& s) { return s.index; });
    return musicPage<Song>(chosen, query,
                           [&](const Song& record) { return songEntry(record, listener); });
}

Json MusicLibrary::playlists(const MusicQuery& query, const MusicListener& listener) {
    std::vector<const Playlist*> chosen;
    for (const Playlist& list : playlists_) {
        const bool own = list.ownerKey == listener.key;
        // "exclusive" means the service's own lists, those without an owner key, whereas for songs
        // and artists it means the special ones. Other people's private lists are dropped whatever
        // the type.
        if (!sees(list, listener) || (query.onlySpecials && !list.special) ||
            (query.type == "mine" && !own) ||
            (query.type == "exclusive" && !list.ownerKey.empty()) ||
            !musicNameHas(query.name, {&list.name}))
            continue;
        chosen.push_back(&list);
    }
    musicSort(
        chosen, query.type, listener.key, [](const Playlist& p) { return p.likes; },
        [](const Playlist& p) { return p.id; });
    return musicPage<Playlist>(chosen, query, [&](const Playlist& list) {
        return playlistEntry(list, listener, query.songUuid);
    });
}

Json MusicLibrary::artists(const MusicQuery& query, const MusicListener& listener) {
    const Listener& mine = listenerOf(listener);
    std::vector<const Artist*> chosen;
    for (const Artist& record : artists_) {
        // Here "mine" stands for the artists the listener follows.
        if ((query.id && record.id != *query.id) || (query.onlySpecials && !record.special) ||
            (query.type == "mine" && !mine.followedArtists.contains(record.id)) ||
            (query.type == "exclusive" && !record.special) ||
            !musicNameHas(query.name, {&record.name, &record.faName}))
            continue;
        chosen.push_back(&record);
    }
    musicSort(
        chosen, query.type, listener.key, [](const Artist& a) { return a.likes; },
        [](const Artist& a) { return a.id; });
    return musicPage<Artist>(chosen, query,
                             [&](const Artist& record) { return artistEntry(record, listener); });
}

Json MusicLibrary::albums(const MusicQuery& query, const MusicListener& listener) {
    std::vector<const Album*> chosen;
    for (const Album& record : albums_) {
        // Artist and name are the only filters for albums. "mine" and "exclusive" leave the
        // selection as it is and merely sort the newest first.
        if ((query.artistId && record.artistId != *query.artistId) ||
            !musicNameHas(query.name, {&record.name, &record.faName}))
            continue;
        chosen.push_back(&record);
    }
    musicSort(
        chosen, query.type, listener.key, [](const Album& a) { return a.likes; },
        [](const Album& a) { return a.id; });
    return musicPage<Album>(chosen, query,
                            [this](const Album& record) { return albumEntry(record); });
}

bool MusicLibrary::hasFavorite(const MusicListener& listener) const {
    return !listenerOf(listener).likedSongs.empty();
}

namespace {

std::optional<bool> musicToggle(std::set<std::int64_t>& set, std::int64_t id) {
    // erase() returns how many elements it removed, so a nonzero result means the id was set and
    // is now off. Two calls in a row restore the first state.
    if (set.erase(id)) return false;
    set.insert(id);
    return true;
}

} // namespace

std::optional<bool> MusicLibrary::toggleLike(const MusicListener& listener,
                                             std::int64_t songIndex) {
    // Checked before listeners_ is touched, because its operator[] creates a record for a new key
    // and an unknown song should not leave one behind.
    if (!song(songIndex)) return std::nullopt;
    return musicToggle(listeners_[listener.key].likedSongs, songIndex);
}

std::optional<bool> MusicLibrary::toggleArtistFollow(const MusicListener& listener,
                                                     std::int64_t artistId) {
    if (!artist(artistId)) return std::nullopt;
    return musicToggle(listeners_[listener.key].followedArtists, artistId);
}

std::optional<bool> MusicLibrary::togglePlaylistFollow(const MusicListener& listener,
                                                       std::int64_t playlistId) {
    const Playlist* list = playlist(playlistId);
    // A private list can be followed by its owner alone; for others it counts as unknown.
    if (!list || !sees(*list, listener)) return std::nullopt;
    return musicToggle(listeners_[listener.key].followedPlaylists, playlistId);
}

std::optional<Json> MusicLibrary::savePlaylist(const MusicListener& listener,
                                               const std::string& name, bool isPublic,
                                               std::optional<std::int64_t> id) {
    Playlist* list = nullptr;
    if (id) {
        // Without a match nothing is created, so a wrong id cannot turn a rename into a new list.
        list = ownPlaylist(listener, *id);
        if (!list) return std::nullopt;
    } else {
        Playlist made;
        made.id = nextPlaylistId_++;
        made.ownerKey = listener.key;
        made.userId = listener.userId;
        made.userName = listener.userName;
        // No picture exists for lists made by listeners, so their entry has no "cover" and file()
        // finds none.
        made.hasCover = false;
        playlists_.push_back(std::move(made));
        // Taken after the insertion, since growing the vector may move all lists and invalidate
        // earlier pointers.
        list = &playlists_.back();
    }
    list->name = name;
    list->isPublic = isPublic;
    return playlistEntry(*list, listener, "");
}

bool MusicLibrary::deletePlaylist(const MusicListener& listener, std::int64_t playlistId) {
    if (!ownPlaylist(listener, playlistId)) return false;
    // Pointers to lists obtained earlier no longer hold after this.
    std::erase_if(playlists_, [&](const Playlist& list) { return list.id == playlistId; });
    // Takes the id out of every listener's follows, so no set keeps a list that is gone.
    for (auto& [key, state] : listeners_)
        state.followedPlaylists.erase(playlistId);
    return true;
}

bool MusicLibrary::addToPlaylist(const MusicListener& listener, std::int64_t playlistId,
                                 std::int64_t songIndex) {
    Playlist* list = ownPlaylist(listener, playlistId);
    // These checks keep two rules for the stored songs: each index exists, which playlistEntry()
    // depends on, and none appears twice.
    if (!list || !song(songIndex) || std::ranges::find(list->songs, songIndex) != list->songs.end())
        return false;
    list->songs.push_back(songIndex);
    return true;
}

bool MusicLibrary::removeFromPlaylist(const MusicListener& listener, std::int64_t playlistId,
                                      std::int64_t songIndex) {
    Playlist* list = ownPlaylist(listener, playlistId);
    // The null test runs first, so a list that is not the listener's is not touched. A song that
    // was not in the list gives false.
    return list && std::erase(list->songs, songIndex) > 0;
}

std::int64_t MusicLibrary::songFileSize(int seconds) const {
    auto found = songFileSizes_.find(seconds);
    // Fills the cache although the method is const, which is why the map is mutable. The 440 Hz
    // tone stands in for every pitch of the same length.
    if (found == songFileSizes_.end())
        found = songFileSizes_.emplace(seconds, musicToneMp3(440, seconds).size()).first;
    return found->second;
}

// The reference stays valid while other songs are added, since a map does not move its elements,
// but rebuild() ends it.
const QByteArray& MusicLibrary::songFile(const Song& record) {
    auto found = songFiles_.find(record.index);
    if (found == songFiles_.end())
        found = songFiles_.emplace(record.index, musicToneMp3(record.toneHz, record.seconds)).first;
    return found->second;
}

QByteArray MusicLibrary::contentTypeOf(const std::string& name) {
    // Any name without ".mp3" counts as an image, "default.jpg" included.
    return name.ends_with(".mp3") ? QByteArray("audio/mpeg") : QByteArray("image/png");
}

// The folder selects the rule: "playlists" and "specials" are fixed, and any other folder has to
// be the exact name of an artist. A record that is missing, or that does not belong in the folder,
// gives none.
std::optional<QByteArray> MusicLibrary::file(const std::string& folder, const std::string& name) {
    // Names are "<kind>-<number>.<extension>".
    const auto numbered = [&name](const std::string& kind,
                                  const std::string& extension) -> std::optional<std::int64_t> {
        const std::string prefix = kind + "-";
        if (!name.starts_with(prefix) || !name.ends_with(extension)) return std::nullopt;
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
        // At most nine digits are accepted, so the conversion below cannot overflow, and a sign or
        // letter is refused. "song-12.png" gives 12, "song-.png" none.
        if (digits.empty() || digits.size() > 9 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoll(digits);
    };
    const auto cover = [this, &folder, &name](std::int64_t seed, const std::string& title,
                                              bool wide) -> std::optional<QByteArray> {
        // Folder and name together form the key, so the wide and the plain cover of one record are
        // kept separately. Seed, title and shape matter only the first time a key is asked for.
        const std::string key = folder + "/" + name;
        auto found = covers_.find(key);
        if (found == covers_.end())
            found = covers_
                        .emplace(key, drawMusicCover(std::uint32_t(seed),
                                                     QString::fromStdString(title), wide))
                        .first;
        return found->second;
    };

    if (folder == "playlists") {
        if (name == "default.jpg") return cover(0, "♪", false);
        if (name == "favorite.jpg") return cover(1, "♥", false);
        // A name that does not parse becomes 0, which no playlist has, as ids start at 1.
        const Playlist* list = playlist(numbered("playlist", ".png").value_or(0));
        if (list && list->hasCover) return cover(list->id * 3, list->name, false);
        return std::nullopt;
    }
    // Wide covers for records marked special, drawn with the same seed and title as their plain
    // ones. A record without the mark falls through to none.
    if (folder == "specials") {
        if (const auto index = numbered("song", ".png")) {
            const Song* record = song(*index);
            if (record && record->special) return cover(record->index, record->title, true);
        } else if (const auto id = numbered("artist", ".png")) {
            const Artist* record = artist(*id);
            if (record && record->special) return cover(record->id * 7, record->name, true);
        } else if (const auto listId = numbered("playlist", ".png")) {
            const Playlist* list = playlist(*listId);
            if (list && list->special) return cover(list->id * 3, list->name, true);
        }
        return std::nullopt;
    }
    const auto by = std::ranges::find(artists_, folder, &Artist::name);
    if (by == artists_.end()) return std::nullopt;
    if (name == "artist.png") return cover(by->id * 7, by->name, false);
    if (const auto id = numbered("album", ".png")) {
        if (*id < 1 || *id > std::int64_t(albums_.size())) return std::nullopt;
        const Album& record = albums_[std::size_t(*id - 1)];
        // The album must belong to the artist whose folder was asked, so the same file name in
        // another artist's folder finds nothing.
        if (record.artistId != by->id) return std::nullopt;
        return cover(record.id * 5, record.name, false);
    }
    // Picture and sound share the number, so both endings lead to the same song; the ending then
    // decides what is returned.
    auto index = numbered("song", ".png");
    if (!index) index = numbered("song", ".mp3");
    const Song* record = index ? song(*index) : nullptr;
    if (!record || record->artistId != by->id) return std::nullopt;
    if (name.ends_with(".mp3")) return songFile(*record);
    return cover(record->index, record->title, false);
}

} // namespace halvoro::fakeapi
