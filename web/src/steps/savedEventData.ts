import { asRecord, isRecord } from "@/support/values";
import { type EventRecord, fieldNameOf, firstText, kindOf } from "./eventRecord";

/** The event data that is saved with a step. Fields without a source drop out of the JSON. */
export function normalizeStepEventData(record: unknown): EventRecord {
  if (!isRecord(record)) return {};
  const type = kindOf(record).toLowerCase();
  return {
    type,
    timestamp: record.timestamp,
    url: record.url,
    ...fieldsOfType(type, record),
    captureSource: record.captureSource,
    clickInCropX: record.clickInCropX,
    clickInCropY: record.clickInCropY,
    clickInCrop: record.clickInCrop,
  };
}

function fieldsOfType(type: string, record: EventRecord): EventRecord {
  switch (type) {
    case "click":
      return clickFields(record);
    case "input":
      return inputFields(record);
    case "keypress":
      return { key: record.key, code: record.code, modifiers: record.modifiers, ...target(record) };
    case "navigation":
      return {
        fromUrl: record.from_url,
        toUrl: record.to_url || record.url,
        navigationType: record.navigation_type,
        viewport: record.viewport,
        scrollPosition: record.scrollPosition,
      };
    case "scroll":
      return {
        fromPosition: record.from_position,
        toPosition: record.to_position,
        direction: record.direction,
        viewport: record.viewport,
        documentSize: record.document_size,
      };
    default:
      return {};
  }
}

function target(record: EventRecord): EventRecord {
  return {
    selector: record.target_selector || record.selector,
    xpath: record.target_xpath || record.xpath,
  };
}

function geometry(record: EventRecord): EventRecord {
  const { position, viewport, scrollPosition, devicePixelRatio } = record;
  return { position, viewport, scrollPosition, devicePixelRatio };
}

function clickFields(record: EventRecord): EventRecord {
  const text = record.description || record.text;
  return {
    ...target(record),
    text,
    description: text,
    ...geometry(record),
    elementType: record.target_tag || record.elementType,
    button: record.button,
    clickCount: record.click_count,
    positionRelative: record.positionRelative,
    clickable_parent_selector: record.clickable_parent_selector,
    clickable_parent_xpath: record.clickable_parent_xpath,
    element_index: record.element_index,
    similar_elements_count: record.similar_elements_count,
  };
}

function inputFields(record: EventRecord): EventRecord {
  const attributes = asRecord(record.target_element_attributes);
  const fieldName = fieldNameOf(record) || null;
  return {
    ...target(record),
    value: record.input_value ?? record.value,
    inputType: firstText(attributes.type, "text"),
    ...geometry(record),
    field_name: fieldName,
    fieldName,
    placeholder: firstText(attributes.placeholder),
    label: firstText(fieldName, attributes["aria-label"], attributes.name, attributes.id),
  };
}
