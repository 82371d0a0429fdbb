/*
 * Goes once through a loaded player record and collects a readable line for each value that breaks
 * a rule. The scalar members come first, then each list in turn, with Findings gathering the
 * messages and Element building the member paths. Nothing is changed or thrown for a bad value, so
 * one pass reports all the broken rules it finds, and an empty result means that none was broken.
 */
#include "model/SaveFileCheck.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "model/ItemType.h"

namespace Tavlin {

namespace {

// Each check adds a message only when it fails, so callers need no conditions of their own.
class Findings {
public:
    void AtLeast(const std::string& path, int value, int lowest) {
        if (value < lowest)
            Add(path + " is " + std::to_string(value) + ", below " + std::to_string(lowest));
    }
    void Time(const std::string& path, double value) {
        // The finite test is needed beside the sign test, because NaN < 0 is false and NaN would
        // otherwise pass.
        if (!std::isfinite(value) || value < 0)
            Add(path + " is not a time");
    }
    void Add(std::string finding) { List.push_back(std::move(finding)); }

    std::vector<std::string> List;
};

// The result can serve as the list of another call, which gives nested paths such as
// "MissionInstances[2].MissionInstanceRequirements[0].InstanceId".
std::string Element(std::string_view list, std::size_t index, std::string_view member) {
    return std::string(list) + "[" + std::to_string(index) + "]." + std::string(member);
}

}  // namespace

std::vector<std::string> SaveFileCheck::ImpossibleValues(const PlayerSessionData& data) {
    Findings found;
    found.AtLeast("Level", data.Level, 1);
    found.AtLeast("InstanceCounter", data.InstanceCounter, 0);
    found.AtLeast("RocketProgress", data.RocketProgress, 0);
    found.AtLeast("TutorialMissionId", data.TutorialMissionId, 0);
    for (std::size_t index = 0; index < data.EntityInstances.size(); ++index) {
        const EntityInstanceData& dog = data.EntityInstances[index];
        // Instance ids start at 1 here, while the fields that refer to an instance (DogInstanceId,
        // EntityInstanceId) may also be 0.
        found.AtLeast(Element("EntityInstances", index, "InstanceId"), dog.InstanceId, 1);
        found.AtLeast(Element("EntityInstances", index, "Rarity"), dog.Rarity, 1);
    }
    for (std::size_t index = 0; index < data.MissionInstances.size(); ++index) {
        const MissionInstanceData& mission = data.MissionInstances[index];
        found.AtLeast(Element("MissionInstances", index, "InstanceId"), mission.InstanceId, 1);
        found.Time(Element("MissionInstances", index, "StartTime"), mission.StartTime);
        for (std::size_t slot = 0; slot < mission.MissionInstanceRequirements.size(); ++slot) {
            const auto& requirement = mission.MissionInstanceRequirements[slot];
            const std::string path = Element("MissionInstances", index, "MissionInstanceRequirements");
            found.AtLeast(Element(path, slot, "InstanceId"), requirement.InstanceId, 1);
            found.AtLeast(Element(path, slot, "DogInstanceId"), requirement.DogInstanceId, 0);
        }
        for (std::size_t reward = 0; reward < mission.MissionInstanceRewards.size(); ++reward) {
            const std::string path = Element("MissionInstances", index, "MissionInstanceRewards");
            found.AtLeast(Element(path, reward, "InstanceId"),
                          mission.MissionInstanceRewards[reward].InstanceId, 1);
        }
    }
    std::set<int> items;
    for (std::size_t index = 0; index < data.ItemInstances.size(); ++index) {
        const int id = data.ItemInstances[index].Id;
        // The id is tested against the first and last bounds only, so a new item type outside them
        // needs this line changed, or its records will be reported.
        if (id < static_cast<int>(ItemType::Gems) || id > static_cast<int>(ItemType::TableNails))
            found.Add(Element("ItemInstances", index, "Id") + " is " + std::to_string(id) + ", no item type");
        // insert reports false when the id is already in the set, so the first record passes and
        // each later one is listed. An id that is both unknown and repeated gives two findings.
        if (!items.insert(id).second)
            found.Add(Element("ItemInstances", index, "Id") + " repeats item " + std::to_string(id));
    }
    std::set<int> tables;
    for (std::size_t index = 0; index < data.TableInstances.size(); ++index) {
        const TableInstanceData& table = data.TableInstances[index];
        found.AtLeast(Element("TableInstances", index, "TableId"), table.TableId, 0);
        found.AtLeast(Element("TableInstances", index, "Level"), table.Level, 1);
        found.AtLeast(Element("TableInstances", index, "EntityInstanceId"), table.EntityInstanceId, 0);
        found.Time(Element("TableInstances", index, "ProductionStart"), table.ProductionStart);
        if (!tables.insert(table.TableId).second)
            found.Add(Element("TableInstances", index, "TableId") + " repeats table " +
                      std::to_string(table.TableId));
    }
    // The views point into data's own strings, which stay unchanged while the set is in use.
    std::set<std::string_view> steps;
    for (std::size_t index = 0; index < data.TutorialStepsDone.size(); ++index) {
        if (!steps.insert(data.TutorialStepsDone[index]).second)
            found.Add("TutorialStepsDone[" + std::to_string(index) + "] repeats a step");
    }
    return found.List;
}

}  // namespace Tavlin
