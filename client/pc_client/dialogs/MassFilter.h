// Who the mass-gift window lists under each entry of its user filter.
#pragma once

class CAppConfig;
class CUserObj;

// Filters by index: 0 everybody, 1 queued for a mic, 2 on a public or linked
// mic, 3 on a private mic, 4 waiting for a private mic, 5 room or temporary
// managers, 6-8 users whose level is of type 0, 1 or 2. Any other index
// lists nobody.
bool PassesMassFilter(int filter, const CUserObj& user, CAppConfig& config);
