/*
 * Reads one bank's four layout options back from the addresses of English keys 0 and 2 and Russian
 * key 2. Texts and lengths play no part.
 */
#include "image/OptionDerivation.hpp"

namespace tessara {

LayoutOptions DeriveOptions(const LayoutState& state, Bank bank) {
  const KeyRecord& en0 = state.englishTable[bank][0];
  const KeyRecord& en2 = state.englishTable[bank][2];
  const KeyRecord& ru2 = state.russianTable[bank][2];
  return LayoutOptions{
      .capsLockKeys01 = en0.capsOnAddress != en0.capsOffAddress,
      .capsLockEnglish = en2.capsOnAddress != en2.capsOffAddress,
      .capsLockRussian = ru2.capsOnAddress != ru2.capsOffAddress,
      .languageSwitchOff = ru2.capsOnAddress == en2.capsOnAddress,
  };
}

}  // namespace tessara
