/*
 * Turns the resource JSON into one constant catalogue held by shared pointer.
 * LoadResourceCatalogue gathers the art rules of the authored clubs, if there is a file of them,
 * and passes them on with the file's root. ReadResourceCatalogue then reads the sets before the
 * rules, because each rule is tried against the finished sets, and a fault is reported at the JSON
 * value that caused it.
 */
#include "content/ResourceData.h"

#include <stdexcept>

#include "content/ClubData.h"
#include "content/LeagueData.h"

namespace Content {

using namespace host::resources;

namespace {

Colour ReadColour(const DataValue& v) {
    const auto colour = ParseColour(v.String());
    if (!colour) v.Fail("must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return *colour;
}

// An array gives members without a colour, an object gives each member the colour it maps to:
// ["Home", "Away"] makes two plain members, {"Red": "#c8102e"} one with a colour.
NameSet ReadSet(const std::string& name, const DataValue& v) {
    NameSet set{name, {}};
    if (v.IsArray()) {
        for (std::size_t i = 0; i < v.Size(); ++i) set.members.emplace_back(v.At(i).String(), std::nullopt);
    } else {
        for (const std::string& member : v.Keys()) set.members.emplace_back(member, ReadColour(v[member]));
    }
    if (set.members.empty()) v.Fail("a set needs at least one member");
    for (const auto& [member, colour] : set.members) {
        if (member.empty()) v.Fail("a set member must not be empty");
    }
    return set;
}

Rule ReadRule(const DataValue& v) {
    v.OnlyKeys({"path", "kind", "pattern", "colours", "text", "numbers"});
    Rule rule;
    rule.path = v["path"].String();
    if (rule.path.empty()) v["path"].Fail("a rule needs a path");
    const std::string kind = v["kind"].String();
    if (kind == "picture")
        rule.kind = Kind::picture;
    else if (kind == "texture")
        rule.kind = Kind::texture;
    else
        v["kind"].Fail("\"" + kind + "\" is not one of: picture, texture");
    rule.pattern = v["pattern"].String();
    const DataValue colours = v["colours"];
    // Colours stay as text here, since an entry may be a placeholder such as "{colour}" that
    // ReadColour would reject.
    for (std::size_t i = 0; i < colours.Size(); ++i) rule.colours.push_back(colours.At(i).String());
    if (auto text = v.Find("text")) rule.text = text->String();
    if (auto numbers = v.Find("numbers")) {
        for (const std::string& name : numbers->Keys()) rule.numbers.emplace_back(name, (*numbers)[name].Float());
    }
    return rule;
}

}  // namespace

std::shared_ptr<const Catalogue> ReadResourceCatalogue(const DataValue& root, std::vector<Rule> before) {
    root.OnlyKeys({"sets", "rules"});
    std::vector<NameSet> sets;
    const DataValue setList = root["sets"];
    for (const std::string& name : setList.Keys()) sets.push_back(ReadSet(name, setList[name]));
    std::vector<Rule> rules = std::move(before);
    const DataValue ruleList = root["rules"];
    for (std::size_t i = 0; i < ruleList.Size(); ++i) {
        Rule rule = ReadRule(ruleList.At(i));
        try {
            // A trial catalogue of the sets and this one rule lets a complaint from the
            // constructor be pinned to the rule's own place in the file. The sets are copied into
            // each trial, so they are still whole for the move at the end. Rules from `before` are
            // not tried here.
            Catalogue check(sets, {rule});
        } catch (const std::invalid_argument& e) {
            ruleList.At(i).Fail(e.what());
        }
        rules.push_back(std::move(rule));
    }
    return std::make_shared<const Catalogue>(std::move(sets), std::move(rules));
}

std::shared_ptr<const Catalogue> LoadResourceCatalogue(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    // The authored clubs bring their own crests and kits.
    std::vector<Rule> clubArt;
    if (const auto clubs = AuthoredClubsFile()) clubArt = LoadClubs(*clubs).art;
    return ReadResourceCatalogue(file.Root(), std::move(clubArt));
}

}  // namespace Content
