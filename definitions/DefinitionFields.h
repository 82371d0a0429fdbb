/*
 * Spells out the columns of each row struct once, as calls that pair a JSON name with a reference
 * to the field. The row's type picks the overload and the field's type picks the visitor's call
 * operator, so one visitor can treat numbers and texts differently. Rows are taken by non-const
 * reference, which lets a visitor fill them in. The shared base columns come first in each
 * overload, before the row's own.
 */
#pragma once

// The columns of every row kind, by their JSON member names, for the loader and the checker.
// VisitFields(row, visitor) calls visitor(name, field) for each column in declaration order.

#include "definitions/DefinitionRows.h"

namespace Tavlin {

// Called by each VisitFields overload. The visitor is passed on as a named variable and never
// moved, so one object sees all the columns and can carry state from one to the next, as the
// parser's reader does with Id.
template <typename Visitor>
void VisitBaseFields(StructBase& row, Visitor&& visit) {
    visit("Id", row.Id);
    visit("IdString", row.IdString);
}

// A field left out of this list is never looked up by the parser: it keeps its initial value and
// no error is raised. A new column therefore needs a line here as well as a struct member.
template <typename Visitor>
void VisitFields(StructDog& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("Name", row.Name);
    visit("Race", row.Race);
    visit("Graphics", row.Graphics);
    visit("Skill1", row.Skill1);
    visit("Skill2", row.Skill2);
    visit("Skill3", row.Skill3);
    visit("Desc", row.Desc);
}

// The base call has to stay: without it the parser's visit would never fill IdString, which text
// lookups use as the key.
template <typename Visitor>
void VisitFields(StructTable& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("TableId", row.TableId);
    visit("Level", row.Level);
    visit("ProdTime", row.ProdTime);
    visit("ProdAmount", row.ProdAmount);
    visit("UpgradeNailsCost", row.UpgradeNailsCost);
    visit("UpgradeGemCost", row.UpgradeGemCost);
    visit("SpeedupGemsCost", row.SpeedupGemsCost);
}

template <typename Visitor>
void VisitFields(StructTablesUnlock& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("TableId", row.TableId);
    visit("UnlockPriceNails", row.UnlockPriceNails);
    visit("UnlockPriceGems", row.UnlockPriceGems);
}

template <typename Visitor>
void VisitFields(StructItem& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("Name", row.Name);
    visit("Icon", row.Icon);
}

// Names are matched exactly, letter case and underscores included, so lvl_up_reward must be
// spelled as in the JSON.
template <typename Visitor>
void VisitFields(StructPlayerLevel& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("XP", row.XP);
    visit("DifficultyPool", row.DifficultyPool);
    visit("lvl_up_reward", row.lvl_up_reward);
    visit("lvl_up_reward_value", row.lvl_up_reward_value);
}

template <typename Visitor>
void VisitFields(StructConstant& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("Value", row.Value);
}

template <typename Visitor>
void VisitFields(StructMissionsPool& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("Pool", row.Pool);
    visit("DifficultyMin", row.DifficultyMin);
    visit("DifficultyMax", row.DifficultyMax);
}

// Each of the three dogs has its own pair of columns, so the JSON rows stay flat and need no
// nested arrays.
template <typename Visitor>
void VisitFields(StructMissionsDifficulty& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("Difficulty", row.Difficulty);
    visit("Dog1Rarity", row.Dog1Rarity);
    visit("Dog1Specific", row.Dog1Specific);
    visit("Dog2Rarity", row.Dog2Rarity);
    visit("Dog2Specific", row.Dog2Specific);
    visit("Dog3Rarity", row.Dog3Rarity);
    visit("Dog3Specific", row.Dog3Specific);
    visit("mission_reward", row.mission_reward);
    visit("drop_chance", row.drop_chance);
    visit("mission_reward_value", row.mission_reward_value);
    visit("mission_cost_value", row.mission_cost_value);
    visit("mission_time_value", row.mission_time_value);
    visit("speedup_gems_cost", row.speedup_gems_cost);
}

template <typename Visitor>
void VisitFields(StructLoca& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("Category", row.Category);
    visit("Text", row.Text);
}

template <typename Visitor>
void VisitFields(StructRocketProgressRewards& row, Visitor&& visit) {
    VisitBaseFields(row, visit);
    visit("percentage_progress", row.percentage_progress);
    visit("progress_rewards", row.progress_rewards);
    visit("progress_rewards_value", row.progress_rewards_value);
}

}  // namespace Tavlin
