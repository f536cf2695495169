#pragma once
// Whether fouls and offside are called: the user's choice on the settings screen, kept in the
// preferences store beside the settings file (whose format other programs read, and which stays
// as it is). Missing, the rules are on.

#include "host/storage/PreferencesStore.h"

namespace Managers::RulesChoice {

inline constexpr const char* kKey = "rules";

inline bool RulesOn(const host::storage::PreferencesStore& store) { return store.GetInt(kKey, 1) != 0; }
inline void SetRulesOn(host::storage::PreferencesStore& store, bool on) { store.SetInt(kKey, on ? 1 : 0); }

}  // namespace Managers::RulesChoice
