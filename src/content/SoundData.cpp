/*
 * Reads the sound file into clip recipes and fills the sound manager's slots with clips made from
 * them. LoadSounds looks up the clip each source names, ReadClipRecipe reads its layers, and
 * ReadLayer reads the notes of a layer from short text tokens. Clips are kept in a map shared by
 * the whole process and guarded by a mutex, so later loads get the same objects back. Numbers are
 * held to fixed ranges while they are read, so a fault is reported at its value in the file.
 */
#include "content/SoundData.h"

#include <array>
#include <map>
#include <mutex>

#include "host/audio/AudioClip.h"

namespace Content {
namespace {

using host::audio::Layer;

host::audio::Wave ReadWave(const DataValue& v) {
    const std::string w = v.String();
    if (w == "sine") return host::audio::Wave::sine;
    if (w == "triangle") return host::audio::Wave::triangle;
    if (w == "square") return host::audio::Wave::square;
    if (w == "saw") return host::audio::Wave::saw;
    v.Fail("\"" + w + "\" is not one of: sine, triangle, square, saw");
}

// "C#4:0.5" is the C sharp above middle C for half a beat; "-:1" a rest of a beat; "x:1" a beat
// of the layer's own frequency (or a hit of its noise).
host::audio::Note ReadNote(const DataValue& where, const std::string& token) {
    const auto colon = token.find(':');
    if (colon == std::string::npos || colon == 0) where.Fail("note \"" + token + "\" must be name:beats, e.g. C4:1");
    host::audio::Note note;
    try {
        std::size_t used = 0;
        note.beats = std::stof(token.substr(colon + 1), &used);
        // The whole rest of the token must be the number: in "C4:1x" stof uses one character of
        // two, so the note is refused. Writing the test as !(beats > 0) also turns away NaN, which
        // any plain comparison would let through. The throw joins stof's own exceptions in the one
        // handler below.
        if (used != token.size() - colon - 1 || !(note.beats > 0.0f) || note.beats > 64.0f)
            throw std::invalid_argument("");
    } catch (const std::exception&) {
        where.Fail("note \"" + token + "\" needs a number of beats from above 0 to 64 after the colon");
    }
    const std::string name = token.substr(0, colon);
    if (name == "-" || name == "x") {
        // Rests and layer-pitched notes return here with midi left at its default, so code that
        // uses a note must look at these two flags before its pitch.
        note.rest = name == "-";
        note.layerPitch = name == "x";
        return note;
    }
    // Semitones above C, indexed by letter from A. A and B come to 9 and 11 because an octave is
    // counted from C.
    static constexpr std::array<int, 7> kSteps{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    std::size_t at = 1;
    if (letter < 'A' || letter > 'G') where.Fail("note \"" + token + "\" must start with A to G or be - or x");
    int semitone = kSteps[static_cast<std::size_t>(letter - 'A')];
    // Steps past the accidental only if there is one, so that `at` then points at the octave
    // digit. A sharp or flat may leave the octave: "B#4" gives 12 and lands on C5, "Cb4" gives -1
    // and lands on B3.
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one character must be left. The length is tested first, so a bare "C" fails before
    // its missing digit is looked at, and "C10" fails for having two.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        where.Fail("note \"" + token + "\" needs an octave from 0 to 8");
    // MIDI numbering with middle C, C4, at 60: "C#4" is 12 * (4 + 1) + 1 = 61 and "A4" is 69.
    note.midi = static_cast<float>(12 * (name[at] - '0' + 1) + semitone);
    return note;
}

// Notes parted by spaces.
void ReadNotes(const DataValue& text, std::vector<host::audio::Note>& into) {
    const std::string notes = text.String();
    std::size_t pos = 0;
    while (pos < notes.size()) {
        const auto end = notes.find(' ', pos);
        const std::string token = notes.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Doubled, leading or trailing spaces give empty tokens, which are skipped. Notes are
        // appended, so several calls can build up one sequence.
        if (!token.empty()) into.push_back(ReadNote(text, token));
        if (end == std::string::npos) break;
        pos = end + 1;
    }
}

// Only "kind" is looked up without a test for its presence; the other keys go through Find, and a
// key that is left out keeps the default that Layer gives its field. A new key must also be added
// to the OnlyKeys list, or files that use it are refused.
Layer ReadLayer(const DataValue& v) {
    v.OnlyKeys({"kind",  "start",     "length",      "gain",         "envelope", "wave",   "frequency", "frequencyEnd",
                "glide", "harmonics", "vibratoRate", "vibratoDepth", "voices",   "detune", "lowPass",   "highPass",
                "poles", "band",      "bandWidth",   "seed",         "tempo",    "notes",  "repeat"});
    Layer layer;
    const DataValue kind = v["kind"];
    const std::string k = kind.String();
    if (k == "tone")
        layer.kind = Layer::Kind::tone;
    else if (k == "noise")
        layer.kind = Layer::Kind::noise;
    else if (k == "melody")
        layer.kind = Layer::Kind::melody;
    else
        kind.Fail("\"" + k + "\" is not one of: tone, noise, melody");
    // Writes to the field only when the key is present, and only with a value inside the range.
    const auto number = [&v](const char* key, float& into, float min, float max) {
        if (auto n = v.Find(key)) into = n->FloatIn(min, max);
    };
    number("start", layer.start, 0.0f, 60.0f);
    number("length", layer.length, 0.0f, 60.0f);
    number("gain", layer.gain, 0.0f, 10.0f);
    if (auto e = v.Find("envelope")) {
        e->OnlyKeys({"attack", "decay", "release", "wobbleRate", "wobbleDepth"});
        const auto field = [&e](const char* key, float& into, float max) {
            if (auto n = e->Find(key)) into = n->FloatIn(0.0f, max);
        };
        field("attack", layer.envelope.attack, 60.0f);
        field("decay", layer.envelope.decay, 60.0f);
        field("release", layer.envelope.release, 60.0f);
        field("wobbleRate", layer.envelope.wobbleRate, 1000.0f);
        field("wobbleDepth", layer.envelope.wobbleDepth, 1.0f);
    }
    if (auto w = v.Find("wave")) layer.wave = ReadWave(*w);
    number("frequency", layer.frequency, 1.0f, 20000.0f);
    number("frequencyEnd", layer.frequencyEnd, 0.0f, 20000.0f);
    number("glide", layer.glide, 0.0f, 60.0f);
    if (auto h = v.Find("harmonics")) {
        for (std::size_t i = 0; i < h->Size(); ++i) layer.harmonics.push_back(h->At(i).FloatIn(0.0f, 10.0f));
    }
    number("vibratoRate", layer.vibratoRate, 0.0f, 100.0f);
    number("vibratoDepth", layer.vibratoDepth, 0.0f, 12.0f);
    if (auto n = v.Find("voices")) layer.voices = n->IntIn(1, 16);
    number("detune", layer.detune, 0.0f, 1200.0f);
    number("lowPass", layer.lowPass, 0.0f, 20000.0f);
    number("highPass", layer.highPass, 0.0f, 20000.0f);
    if (auto n = v.Find("poles")) layer.poles = n->IntIn(1, 4);
    number("band", layer.band, 0.0f, 20000.0f);
    number("bandWidth", layer.bandWidth, 0.05f, 8.0f);
    // The upper bound, 2 to the power of 30, fits in an int, and the range has no negative
    // numbers, so the cast keeps the value as written.
    if (auto s = v.Find("seed")) layer.seed = static_cast<std::uint32_t>(s->IntIn(0, 1 << 30));
    number("tempo", layer.tempo, 1.0f, 1000.0f);
    if (auto n = v.Find("repeat")) layer.repeat = n->IntIn(1, 256);
    if (auto notes = v.Find("notes")) {
        // A long melody may be split into several strings, which are joined in order: ["C4:1
        // D4:1", "E4:2"] gives three notes.
        if (notes->IsArray()) {
            for (std::size_t i = 0; i < notes->Size(); ++i) ReadNotes(notes->At(i), layer.notes);
        } else {
            ReadNotes(*notes, layer.notes);
        }
    }
    // Checked once the notes are read, so a text of nothing but spaces is caught as well as a
    // missing key.
    if (layer.kind == Layer::Kind::melody && layer.notes.empty()) v.Fail("a melody needs notes");
    return layer;
}

}  // namespace

host::audio::ClipRecipe ReadClipRecipe(const DataValue& clip) {
    clip.OnlyKeys({"length", "gain", "loopBlend", "layers"});
    host::audio::ClipRecipe recipe;
    recipe.length = clip["length"].FloatIn(0.01f, 60.0f);
    if (auto g = clip.Find("gain")) recipe.gain = g->FloatIn(0.0f, 10.0f);
    // The blend may take up at most half the clip, so the length has to be read first: a clip of 4
    // allows a blend of up to 2.
    if (auto b = clip.Find("loopBlend")) recipe.loopBlend = b->FloatIn(0.0f, recipe.length * 0.5f);
    const DataValue layers = clip["layers"];
    for (std::size_t i = 0; i < layers.Size(); ++i) recipe.layers.push_back(ReadLayer(layers.At(i)));
    return recipe;
}

Managers::SoundManager::Clips LoadSounds(const std::string& file) {
    const DataFile data = DataFile::Load(file);
    const DataValue root = data.Root();
    root.OnlyKeys({"sources", "clips"});
    const DataValue clips = root["clips"];
    // A clip is synthesised when a back end first plays it, and that is the slow part: the text of
    // a recipe names its clip, so a file read again (every new game scene reads it) shares the
    // clips already made, and each is synthesised at most once in the process.
    static std::mutex guard;
    // Holds a reference to each clip until the process ends, so a clip outlives the scene that
    // asked for it.
    static std::map<std::string, std::shared_ptr<const host::audio::AudioClip>> made;
    const auto clip = [&](const DataValue& name) {
        const std::string n = name.String();
        const auto recipe = clips.Find(n);
        if (!recipe) name.Fail("no clip is named \"" + n + "\"");
        // Name and recipe text together form the key. A changed recipe therefore gets a new clip,
        // while two names with equal recipes stay separate clips, as each clip is made with its
        // own name.
        const std::string key = n + "\n" + recipe->Json().dump();
        // Held until the lambda returns, so that two threads asking for the same clip cannot both
        // miss it in the map and make it twice. If reading the recipe fails, the lock is released
        // and nothing is stored.
        const std::lock_guard lock(guard);
        if (const auto found = made.find(key); found != made.end()) return found->second;
        auto made_clip = host::audio::MakeClip(n, ReadClipRecipe(*recipe));
        made.emplace(key, made_clip);
        return made_clip;
    };
    const DataValue sources = root["sources"];
    sources.OnlyKeys({"buttonClick", "ballKick", "goalCelebrate", "stadiumAtmosphere", "gameSound", "ballBounce",
                      "whistle", "longWhistle", "fullTimeWhistle", "crowdBed", "crowdChant", "crowdChance"});
    // The crowd's further layers may be left out: the atmosphere alone is then the crowd.
    const auto optional = [&](std::string_view key) {
        // A source that is left out gives an empty Clip, while one that is present must name a
        // known clip like the others.
        return sources.Has(key) ? clip(sources[key]) : Managers::SoundManager::Clip{};
    };
    // Every clip is read, used or not, so that a fault in one shows at once.
    for (const std::string& name : clips.Keys()) ReadClipRecipe(clips[name]);
    // The clips are matched to their slots by position alone, and all have the same type, so a
    // swapped pair would compile and play the wrong sounds. Keep this order in step with the
    // members of Clips.
    return Managers::SoundManager::Clips{clip(sources["buttonClick"]),     clip(sources["ballKick"]),
                                         clip(sources["goalCelebrate"]),   clip(sources["stadiumAtmosphere"]),
                                         clip(sources["gameSound"]),       clip(sources["ballBounce"]),
                                         clip(sources["whistle"]),         clip(sources["longWhistle"]),
                                         clip(sources["fullTimeWhistle"]), optional("crowdBed"),
                                         optional("crowdChant"),           optional("crowdChance")};
}

}  // namespace Content
