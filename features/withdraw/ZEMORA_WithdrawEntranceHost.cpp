/*
 * Creates the withdraw entrance under the host's own transform at start.
 */
#include "features/withdraw/ZEMORA_WithdrawEntranceHost.h"

#include "features/withdraw/ZEMORA_WithdrawEntrance.h"

namespace zemora {

void ZEMORA_WithdrawEntranceHost::Start() { ZEMORA_WithdrawEntrance::Create(transform()); }

}  // namespace zemora
