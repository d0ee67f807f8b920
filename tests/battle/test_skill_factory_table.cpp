// The factory's whole table: every listed number gives an object of its class, 48 and numbers
// outside 0-76 give nothing.
#include <gtest/gtest.h>
#include <typeinfo>

#include "battle/skills/Skills01to05.h"
#include "battle/skills/Skills06to10.h"
#include "battle/skills/Skills11to14.h"
#include "battle/skills/SkillShiGuangDaoLiu.h"
#include "battle/skills/SkillTouTianHuanRi.h"
#include "battle/skills/Skills16to20.h"
#include "battle/skills/Skills21to25.h"
#include "battle/skills/SkillFuZhi.h"
#include "battle/skills/Skills26to30.h"
#include "battle/skills/Skills31to35.h"
#include "battle/skills/Skills36to39.h"
#include "battle/skills/Skills41to45.h"
#include "battle/skills/Skills46to50.h"
#include "battle/skills/Skills51to55.h"
#include "battle/skills/Skills56to60.h"
#include "battle/skills/Skills61to65.h"
#include "battle/skills/Skills66to70.h"
#include "battle/skills/Skills71to76.h"

namespace {

// Pairs a number with the exact class expected for it. std::type_info can't be copied, so the type
// is held by reference, which stays valid because typeid objects live until the program ends.
struct Listed {
    int id;
    const std::type_info& type;
};

// Number 0 stands for the plain base class, and 48 is left out because it must give nothing. The
// loop checks only what is listed here, so a new skill goes unnoticed until it gets a row. If its
// number is one of those expected to give null, such as 77, it must also leave that list.
const Listed kTable[] = {
    {0, typeid(Skill)},
    {1, typeid(SkillFanJiLuoXuan)},
    {2, typeid(SkillHeiAnShiJian)},
    {3, typeid(SkillHuaLang)},
    {4, typeid(SkillHunLuanZhiChui)},
    {5, typeid(SkillChongShengJiaHu)},
    {6, typeid(SkillHuiMie)},
    {7, typeid(SkillZhongJi)},
    {8, typeid(SkillShiHuaNingShi)},
    {9, typeid(SkillShiJianJieJie)},
    {10, typeid(SkillTuXi)},
    {11, typeid(SkillFuSheTuJi)},
    {12, typeid(SkillJuDuXinXing)},
    {13, typeid(SkillShiGuangDaoLiu)},
    {14, typeid(SkillJiDuJiKe)},
    {15, typeid(SkillTouTianHuanRi)},
    {16, typeid(SkillShenZhiZhiShi)},
    {17, typeid(SkillHuoYanFeiXing)},
    {18, typeid(SkillShengMingJiQu)},
    {19, typeid(SkillQuShiELing)},
    {20, typeid(SkillChaoShengBoGongJi)},
    {21, typeid(SkillShuangDongHuJia)},
    {22, typeid(SkillHeiAnZhiMen)},
    {23, typeid(SkillShenXingTaiBao)},
    {24, typeid(SkillTaoTaiZhiRen)},
    {25, typeid(SkillLingHunGeDuan)},
    {26, typeid(SkillFaLiRanShao)},
    {27, typeid(SkillBoZang)},
    {28, typeid(SkillJieXinGuangHuan)},
    {29, typeid(SkillSiShenLianDao)},
    {30, typeid(SkillShiNao)},
    {31, typeid(SkillLiangJiFanZhuan)},
    {32, typeid(SkillYouLingChuan)},
    {33, typeid(SkillGouHe)},
    {34, typeid(SkillDunFan)},
    {35, typeid(SkillNianChouBiTi)},
    {36, typeid(SkillShenLongBaiWei)},
    {37, typeid(SkillChaoJiXinXing)},
    {38, typeid(SkillQiangGong)},
    {39, typeid(SkillHuoJianDanMu)},
    {40, typeid(SkillFuZhi)},
    {41, typeid(SkillJingHuaZhiRen)},
    {42, typeid(SkillJianRenFengBao)},
    {43, typeid(SkillYouBu)},
    {44, typeid(SkillYueShi)},
    {45, typeid(SkillYiXingHuanWei)},
    {46, typeid(SkillJiHanLingYu)},
    {47, typeid(SkillQuanLingYuJingMo)},
    {49, typeid(SkillShenMieZhan)},
    {50, typeid(SkillZiShaGongJi)},
    {51, typeid(SkillBingHuoJiaoJia)},
    {52, typeid(SkillShangGuFengYin)},
    {53, typeid(SkillZhiLiaoFangHu)},
    {54, typeid(SkillGuoZai)},
    {55, typeid(SkillShouHuTianShi)},
    {56, typeid(SkillKuangZhanShiZhiXue)},
    {57, typeid(SkillZhanYi)},
    {58, typeid(SkillAnSha)},
    {59, typeid(SkillJiNu)},
    {60, typeid(SkillLingNengZhiRen)},
    {61, typeid(SkillSheShouTianFu)},
    {62, typeid(SkillZiRanZhiZhu)},
    {63, typeid(SkillZhiYu)},
    {64, typeid(SkillYaoShu)},
    {65, typeid(SkillShiXueShu)},
    {66, typeid(SkillYuanShiPaoXiao)},
    {67, typeid(SkillTianDiDuiHuan)},
    {68, typeid(SkillChongXinTiaoZheng)},
    {69, typeid(SkillTaoTuoXianJing)},
    {70, typeid(SkillShenEnZhiChu)},
    {71, typeid(SkillHuJiaQiangHua)},
    {72, typeid(SkillTuJiHaoLing)},
    {73, typeid(SkillBingRenZengQiang)},
    {74, typeid(SkillJieWangWeiDun)},
    {75, typeid(SkillKuangReShanDong)},
    {76, typeid(SkillYinYuShu)},
};

}  // namespace

TEST(SkillFactoryTable, EveryListedNumberGivesItsClass) {
    for (const Listed& l : kTable) {
        // Only the number changes from row to row. The other arguments stay fixed, so a difference
        // in class can come only from the number.
        Skill* s = Skill::createSkill(l.id, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1);
        // This has to stop the test, as typeid on a dereferenced null pointer of a polymorphic
        // class throws std::bad_typeid.
        ASSERT_NE(s, nullptr) << l.id;
        // typeid on the object gives its dynamic type and compares it exactly, so a base or
        // derived class in place of the listed one fails. The check lets the loop go on, and one
        // run reports every wrong row. The name printed depends on the compiler: GCC shows
        // SkillTuXi as 9SkillTuXi.
        EXPECT_TRUE(typeid(*s) == l.type) << l.id << " gives " << typeid(*s).name();
        // The caller owns the new skill's reference, and gives it up only after the type has been
        // read.
        s->release();
    }
    // 48 is the gap within the range. -1 and 77 lie just outside its two ends, where an off-by-one
    // bound would show, and the others lie far out.
    for (int id : {48, -1, -100, 77, 78, 1000})
        EXPECT_EQ(Skill::createSkill(id, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1), nullptr) << id;
}
