/*
 * Writes an H5 page's settings as one JSON object whose member names equal the field names,
 * replacing what the target held. The reward is the one value converted on the way, through
 * ShortestAsDouble; the others are stored as they are.
 */
#include "ads/h5/MXH5Bean.h"

#include "engine/text/NumberFormat.h"

namespace QOR {

void to_json(Json& j, const MXH5Bean& b) {
  j = Json{{"webUrl", b.webUrl},
           {"h5Title", b.h5Title},
           {"rewardTime", b.rewardTime},
           {"stayTitle", b.stayTitle},
           {"stayContent", b.stayContent},
           {"stayBtnContent", b.stayBtnContent},
           {"showDoubleDialog", b.showDoubleDialog},
           {"doubleRate", b.doubleRate},
           {"doubleTitle", b.doubleTitle},
           {"doubleContent", b.doubleContent},
           {"doubleGiveUpText", b.doubleGiveUpText},
           {"doubleGoText", b.doubleGoText},
           {"friendlyName", b.friendlyName},
           {"reward", engine::ShortestAsDouble(b.reward)},
           {"gaId", b.gaId},
           {"showCloseBtnTime", b.showCloseBtnTime},
           {"doubleRewardTime", b.doubleRewardTime},
           {"rewardType", b.rewardType}};
}

}  // namespace QOR
