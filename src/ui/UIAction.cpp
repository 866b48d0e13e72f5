/*
 * Numbers non-empty functions from 1; empty ones get 0, so all empty actions compare equal.
 */
#include "ui/UIAction.h"

namespace {
uint64_t NextActionId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

UIAction::UIAction(Function function)
    : function_(function ? std::make_shared<const Function>(std::move(function)) : nullptr),
      id_(function_ ? NextActionId() : 0) {}
