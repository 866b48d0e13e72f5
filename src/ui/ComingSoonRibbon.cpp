/*
 * Shows the ribbon unless ready is set and returns true.
 */
#include "ui/ComingSoonRibbon.h"

void ComingSoonRibbon::Refresh() {
    if (ribbon) ribbon->SetActive(!(ready && ready()));
}
