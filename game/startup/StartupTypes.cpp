#include "engine/core/TypeRegistry.h"
#include "game/startup/AdManager.h"
#include "game/startup/MenuAdPage.h"
#include "game/startup/MenuPromotionStarter.h"
#include "game/startup/PromotionFeedReader.h"
#include "game/startup/ShowInGameIcon.h"
#include "game/startup/SplashProgress.h"

namespace game {

void RegisterStartupTypes(engine::TypeRegistry& types) {
  types.Register<AdManager>("AdManager");
  types.Register<PromotionFeedReader>("XMLReader");
  types.Register<MenuAdPage>("MenuAdPage");
  types.Register<ShowInGameIcon>("ShowInGameIcon");
  types.Register<MenuPromotionStarter>("MenuPromotionStarter");
  types.Register<SplashProgress>("SplashProgress");
}

}  // namespace game
