#include "image/OptionDerivation.hpp"

namespace tessara {

LayoutOptions DeriveOptions(const LayoutState& state, char bank) {
  const KeyRecord& en0 = state.TableEn[bank][0];
  const KeyRecord& en2 = state.TableEn[bank][2];
  const KeyRecord& ru2 = state.TableRu[bank][2];
  return LayoutOptions{
      .Caps01 = en0.CapsOnAddr != en0.CapsOffAddr,
      .CapsEn = en2.CapsOnAddr != en2.CapsOffAddr,
      .CapsRu = ru2.CapsOnAddr != ru2.CapsOffAddr,
      .NoLangSwitch = ru2.CapsOnAddr == en2.CapsOnAddr,
  };
}

}  // namespace tessara
