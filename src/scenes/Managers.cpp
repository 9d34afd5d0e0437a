#include "scenes/Managers.h"

#include "services/analytics/CustomAnalyticsManager.h"

namespace Velloran::Fizzlark {

void AddManagers(Node& root) {
    root.AddChild("CustomAnalyticsManager").Add<CustomAnalyticsManager>();
}

} // namespace Velloran::Fizzlark
