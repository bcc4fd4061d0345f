#pragma once

#include "abstract_ui/ColorScheme.h"

#include <gtest/gtest.h>

namespace AbstractUI::test
{

/** Restores the process-wide colour scheme after a test that changes it. */
class SchemeFixture : public testing::Test
{
protected:
    void TearDown() override { *ColorScheme::instance() = saved; }

    ColorScheme& scheme = *ColorScheme::instance();

private:
    const ColorScheme saved = *ColorScheme::instance();
};

} // namespace AbstractUI::test
