#pragma once

#include <filesystem>
#include <vector>

#include "definitions/DefinitionsChecker.h"

namespace Tavlin {

// Checks that every dog of DIR/Dogs.json has its pictures in a sprite atlas folder: <Graphics>DogFull,
// <Graphics>DogIcon and the model's parts <Graphics>DogPart<Tail|Body|Paw|Head> (an image file of that
// name, any extension). Dogs.json problems of its own are left to DefinitionsChecker.
std::vector<DefinitionProblem> CheckDogSprites(const std::filesystem::path& definitions,
                                               const std::filesystem::path& atlas);

}  // namespace Tavlin
