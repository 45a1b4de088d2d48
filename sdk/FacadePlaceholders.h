#pragma once
#include <functional>
#include <string>

// Stand-ins for what the SDK facade starts and forwards to that is not built
// yet: the H5 waterfall (WaterfallH5Manager). Each does nothing and logs once per
// engine what it stands in for; the Part that builds the real one removes it
// from here and from its callers.
namespace QOR::facade_placeholder {

// The H5 waterfall: created once start-up has its module configuration.
struct H5UrlConfig {};
void CreateH5Waterfall();
void ShowH5(const std::string& h5AdScene, float rewardAmount, std::function<void()> close,
            std::function<void(bool)> reward);
int GetH5AdCount();
// Null: no page would open.
const H5UrlConfig* GetNextUrl(const std::string& h5AdScene);

}  // namespace QOR::facade_placeholder
