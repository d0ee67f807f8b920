#include "app/data/CGameSceneDataManager.h"
#include "home/HomeData.h"

USING_NS_CC;

void HomeData::loadRecipes() {
    if (m_recipeRows) return;
    m_recipeRows = CCArray::create();
    m_recipeRows->retain();
    // Recipes still to come carry 999999 as their unlock experience.
    CGameSceneDataManager::getInstance()->queryRows("select * from Recipe where unlock_exp != 999999",
                                                    m_recipeRows);
}
