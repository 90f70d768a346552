import { Search } from "lucide-react";
import { Input } from "./Input";

interface SearchFieldProps {
  value: string;
  placeholder: string;
  onChange: (value: string) => void;
}

export function SearchField({ value, placeholder, onChange }: SearchFieldProps) {
  return (
    <div className="relative shrink-0">
      <Search
        size={16}
        className="pointer-events-none absolute left-3.5 top-1/2 -translate-y-1/2 text-ql-muted-2"
      />
      <Input
        type="search"
        autoComplete="off"
        aria-label={placeholder}
        placeholder={placeholder}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        className="appearance-none rounded-[10px] border-ql-line-2 pl-10 text-sm"
      />
    </div>
  );
}
