#pragma once
// The hub's own script: reports the hub to analytics and opens the two store
// links. The addresses are scene settings.

#include <string>

#include "engine/core/component.hpp"

namespace launch {

class MainSceneScript : public engine::Behaviour {
 public:
  std::string developerPageLink;  // the maker's page, for "more games"
  std::string storePageLink;      // this app's store page, for "rate us"

  void onFirstFrame() override;
  void MoreGames();
  void RateUs();
};

}  // namespace launch
