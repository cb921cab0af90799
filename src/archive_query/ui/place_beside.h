#pragma once
// Windows that open beside another one, not over it: the word search's
// statistics, its letter-count picture and its n-definition labels beside
// the result list.
#include <vector>

class QWidget;

namespace px {

// Puts each window right of the anchor while the screen has room, then left
// of it, the first time only: afterwards they stay where the user put them.
void PlaceBesideOnce(const QWidget& anchor, const std::vector<QWidget*>& windows);

}  // namespace px
