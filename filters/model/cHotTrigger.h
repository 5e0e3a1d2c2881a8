// When a hot task fires: a set of held keys, a screen corner of the mouse, or both together.
// Key codes are kept in ascending order, so the held keys match as a set.
#pragma once

#include "filters/model/iInstanceFactory.h"
#include "filters/model/iXmlStreamObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class cHotTrigger : public iXmlStreamObject, public iInstanceFactory {
public:
    const std::vector<int32_t>& GetHotKeys() const { return HotKeys; }
    // Appends the key codes, in order, after what values already holds.
    void GetHotKeys(VariantList& values) const;
    // Takes the codes and sorts them; duplicates stay.
    void SetHotKeys(std::vector<int32_t> keys);
    // Takes the numeric values as codes (truncated to Int32) and sorts them; others are skipped.
    void SetHotKeys(const VariantList& values);

    bool GetRequireBoth() const { return RequireBoth; }
    void SetRequireBoth(bool value) { RequireBoth = value; }
    bool GetTopLeft() const { return TopLeft; }
    void SetTopLeft(bool value) { TopLeft = value; }
    bool GetTopRight() const { return TopRight; }
    void SetTopRight(bool value) { TopRight = value; }
    bool GetBottomLeft() const { return BottomLeft; }
    void SetBottomLeft(bool value) { BottomLeft = value; }
    bool GetBottomRight() const { return BottomRight; }
    void SetBottomRight(bool value) { BottomRight = value; }

    // Whether the trigger fires for the corner code (1 to 4; anything else is no corner) and the
    // held keys, which must be exactly the trigger's keys in the same order.
    bool Test(int32_t corner, const std::vector<int32_t>& keys) const;
    // Whether the trigger can fire at all.
    bool HasTrigger() const;
    // The keys when they fire the trigger without a corner; empty when they cannot.
    std::vector<int32_t> KeysAlone() const;

    // A trigger of its own: the keys are copied, not shared.
    std::shared_ptr<cHotTrigger> Clone() const;

    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "hot trigger"; }
    int32_t GetXmlVersion() const override { return 1; }
    Variant CreateInstance(const std::string& typeName) override;

protected:
    void CopyTo(cHotTrigger& target) const;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
    bool CornerSet(int32_t corner) const;

    std::vector<int32_t> HotKeys;
    bool RequireBoth = false;
    bool TopLeft = false;
    bool TopRight = false;
    bool BottomLeft = false;
    bool BottomRight = false;
};
